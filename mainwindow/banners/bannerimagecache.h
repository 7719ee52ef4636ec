#pragma once

#include <QString>
#include <QUrl>

// The activity pictures kept under "<config>/banner/", one file per activity
// id. A picture is written to a temporary file beside its place and renamed
// into place only when the answer was accepted, complete, within 16 MiB and
// decodes, so a cache file is always a whole picture; one download per file
// runs at a time.
class BannerImageCache
{
public:
    // "<application config>/banner"
    static QString folder();
    static QString pathFor(int id);

    // Blocking, for a worker thread. False when another download of the file
    // runs, the transfer failed or what came is no complete picture; nothing
    // is left behind then.
    static bool save(const QUrl &url, const QString &urlText, const QString &localPath);
};
