#pragma once

#include <QMetaType>

// Outcome of a request of the asynchronous HTTP worker.
enum class HttpResult : qint32 {
    Success = 0, // finished without a network error
    Failed = 1, // network error (HTTP error statuses included), or the download file cannot be opened
    Timeout = 2, // no reply within the time-out; the request was aborted
    FileExists = 3, // the download target already exists; nothing was requested
};

Q_DECLARE_METATYPE(HttpResult)
