/*
 * Sets the limits for one picture download, times in microseconds and size in bytes, then runs it.
 */
#include "imagedownloadtask.h"

RemoteDownloadResult ImageDownloadTask::fetch() const
{
    RemoteDownloadOptions options;
    options.connectTimeoutUs = 500000;
    options.readTimeoutUs = 3000000;
    options.query = RemoteDownloadOptions::DropQuery;
    options.maxBytes = 512000;
    return RemoteDownload::fetch(url, urlText, options);
}
