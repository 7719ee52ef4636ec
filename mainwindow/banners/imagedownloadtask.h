#pragma once

#include "remotedownload.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class ImageLabel;

// One picture download of an ImageLabel: what to fetch and whom the result is
// for. Made on the GUI thread; the worker that runs it owns it from then on.
class ImageDownloadTask
{
public:
    QUrl url;
    QString urlText; // as the caller gave it, for the failure line
    QPointer<ImageLabel> label; // empty once the label is destroyed
    bool makeCircular = false;

    // Blocking, for the worker: half a second to connect, 3 s per read, the
    // path without the query, at most 512000 bytes.
    RemoteDownloadResult fetch() const;
};
