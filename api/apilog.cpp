/*
 * Defines the category that names and filters this layer's log lines.
 */
#include "apilog.h"

Q_LOGGING_CATEGORY(lcApi, "vornelle.api")
