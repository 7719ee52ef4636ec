/*
 * Downloads a banner picture into the configuration folder, where it is stored under its numeric
 * id. A save claims the target path, fetches into a temporary file beside it, checks that the
 * result decodes as an image, and only then renames it into place. A failed save leaves the
 * existing picture untouched.
 */
#include "bannerimagecache.h"

#include "remotedownload.h"
#include "systemconfig.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>

namespace {

QMutex inFlightMutex;
QSet<QString> inFlight;

// Lets one save at a time work on a path within this process. A second one does not wait: it finds
// held() false and gives up.
class InFlightClaim
{
public:
    explicit InFlightClaim(const QString &path)
        : m_path(path)
    {
        QMutexLocker lock(&inFlightMutex);
        m_held = !inFlight.contains(path);
        if (m_held)
            inFlight.insert(path);
    }
    ~InFlightClaim()
    {
        // Without a claim of its own it must not remove the other save's entry.
        if (!m_held)
            return;
        QMutexLocker lock(&inFlightMutex);
        inFlight.remove(m_path);
    }
    bool held() const { return m_held; }

private:
    QString m_path;
    bool m_held = false;
};

// Larger than any activity picture can be; a body past it (or one that never
// ends) is cut off rather than written to disk.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

RemoteDownloadOptions bannerOptions()
{
    RemoteDownloadOptions options;
    // Microseconds: 50 ms to connect, 5 s to read.
    options.connectTimeoutUs = 50000;
    options.readTimeoutUs = 5000000;
    options.query = RemoteDownloadOptions::DropQuery;
    options.maxBytes = kMaxPictureBytes;
    return options;
}

} // namespace

QString BannerImageCache::folder()
{
    return QStringLiteral("%1/%2").arg(SystemConfig::instance()->getAppConfigLocation(), QStringLiteral("banner"));
}

QString BannerImageCache::pathFor(int id)
{
    return folder() + QLatin1Char('/') + QString::number(id);
}

bool BannerImageCache::save(const QUrl &url, const QString &urlText, const QString &localPath)
{
    InFlightClaim claim(localPath);
    if (!claim.held())
        return false;
    const QFileInfo target(localPath);
    // In the target's own folder, because rename() cannot cross file systems.
    QTemporaryFile part(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        return false;
    const RemoteDownloadResult result
        = RemoteDownload::fetch(url, urlText, bannerOptions(), [&part, &urlText](const char *data, size_t length) {
              if (part.write(data, qint64(length)) == qint64(length))
                  return true;
              qWarning().noquote() << "file write failed" << urlText;
              return false;
          });
    // The flush puts buffered bytes on disk before the reader opens the file by name.
    if (!result.isComplete() || !part.flush())
        return false;
    QImageReader reader(part.fileName());
    if (reader.read().isNull())
        return false;
    part.close();
    // rename() replaces in one step, so a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(localPath).constData()) != 0)
        return false;
    // The temporary name is gone now; on the earlier returns auto-removal deletes the partial
    // file.
    part.setAutoRemove(false);
    return true;
}
