#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the API layer.
Q_DECLARE_LOGGING_CATEGORY(lcApi)
