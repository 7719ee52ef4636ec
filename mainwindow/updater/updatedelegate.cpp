/*
 * Downloads the installer on a worker thread, checks its signature and later starts it. run()
 * leads to download(), which repeats attempt() until it reports an end, the tries run out or m_run
 * is cleared. Each attempt writes the file into a folder private to the user, fetches the
 * signature beside it and verifies the bytes on disk. m_state and the progress signal tell the
 * outside how far it got. startInstaller verifies once more, with the signature kept under
 * m_mutex.
 */
#include "updatedelegate.h"

#include "packageverifier.h"
#include "processlauncher.h"
#include "remotedownload.h"
#include "systemconfig.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

namespace {

// The installer may take 1073741824 bytes (1 GiB), its signature 1024.
constexpr qint64 kMaxInstallerBytes = qint64(1) << 30;
constexpr qint64 kMaxSignatureBytes = 1024;

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

const QFile::Permissions kOthers
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool isPrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    // A single permission bit for group or others is enough to refuse: mode 0700 passes, 0750 does
    // not.
    return info.isDir() && !info.isSymLink() && info.ownerId() == uint(::geteuid()) && !(info.permissions() & kOthers);
}

// The folder is made the user's alone, so that nobody else can swap the file
// between its check and its start.
bool makePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    if (!QFile::setPermissions(path, kOwnerOnly))
        return false;
    // Checked after the change, because mkpath also succeeds for a folder that was already there,
    // which may be a link or belong to someone else.
    return isPrivateFolder(path);
}

RemoteDownloadOptions downloadOptions(qint64 maxBytes)
{
    RemoteDownloadOptions options;
    // Both limits are in microseconds: 10 seconds to connect, 15 to read.
    options.connectTimeoutUs = 10 * 1000 * 1000;
    options.readTimeoutUs = 15 * 1000 * 1000;
    options.maxBytes = maxBytes;
    return options;
}

} // namespace

UpdateDelegate::UpdateDelegate(QObject *parent)
    : QThread(parent)
{
    qRegisterMetaType<downloadStatus>("downloadStatus");
}

UpdateDelegate::~UpdateDelegate()
{
    stop();
    // A QThread must not be destroyed while it runs, so the destructor blocks until run() has
    // returned.
    wait();
}

QString UpdateDelegate::installerPath()
{
    return QStringLiteral("%1/%2/Pellatro.exe")
        .arg(SystemConfig::instance()->getAppConfigLocation(), QStringLiteral("tmp"));
}

int UpdateDelegate::downloadState()
{
    // The file can vanish after the download; the state then falls back to Idle.
    if (m_state == Downloaded && !QFile::exists(installerPath()))
        m_state = Idle;
    return m_state;
}

void UpdateDelegate::run()
{
    m_state = Downloading;
    download();
}

void UpdateDelegate::download()
{
    for (int i = 0; i < kAttempts; ++i) {
        if (!m_run)
            break;
        if (attempt())
            return;
        if (i + 1 < kAttempts)
            pause();
    }
    m_state = Idle;
}

void UpdateDelegate::pause()
{
    // Sleeps in slices of 50 ms so that a stop is noticed soon. A pause of 120 takes three slices,
    // 150 ms.
    for (int waited = 0; waited < m_retryPause && m_run; waited += 50)
        QThread::msleep(50);
}

// True means that no further try is wanted, not that the download worked: a bad address, a stop
// and a refused signature also return true. False asks download() for another try.
bool UpdateDelegate::attempt()
{
    const QUrl url(m_url, QUrl::StrictMode);
    // The installer runs as the user: it comes over TLS or not at all.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        m_state = Idle;
        emit sig_download_progress(download_fail, 0, 0);
        return true;
    }
    const QString path = installerPath();
    // The file is opened for appending, so bytes left from an earlier try would end up in front of
    // the new ones.
    QFile::remove(path);
    QFile file(path);
    if (!makePrivateFolder(QFileInfo(path).path()) || !file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        emit sig_download_progress(download_fail, 0, 0);
        m_state = Idle;
        return true;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    emit sig_download_progress(download_progress, 0, 0);

    // The query and any user info are cut off, as this form of the address goes into the log.
    const QString shown = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    RemoteDownloadOptions options = downloadOptions(kMaxInstallerBytes);
    options.progress
        = [this](qint64 received, qint64 total) { emit sig_download_progress(download_progress, total, received); };
    const RemoteDownloadResult result
        = RemoteDownload::fetch(url, shown, options, [&](const char *data, size_t length) {
              if (file.write(data, qint64(length)) != qint64(length)) {
                  qWarning().noquote() << "file write failed" << shown;
                  return false;
              }
              return bool(m_run);
          });
    file.flush();
    // A file whose size differs from the announced one is thrown away. After a stop no failure is
    // signalled.
    if (!m_run || !result.isComplete() || file.size() != result.announced) {
        file.close();
        QFile::remove(path);
        if (!m_run) {
            m_state = Idle;
            return true;
        }
        emit sig_download_progress(download_fail, 0, 0);
        return false;
    }

    QUrl signatureUrl = url;
    // Only the path grows and the query stays: "/a/setup.exe?x=1" becomes "/a/setup.exe.sig?x=1".
    signatureUrl.setPath(url.path() + QStringLiteral(".sig"));
    const RemoteDownloadResult signature
        = RemoteDownload::fetch(signatureUrl, shown + QStringLiteral(".sig"), downloadOptions(kMaxSignatureBytes));
    if (!signature.isComplete()) {
        // Unsigned is untrusted; a lost connection may come back.
        file.close();
        QFile::remove(path);
        if (signature.outcome == RemoteDownloadResult::Failed
            || signature.outcome == RemoteDownloadResult::Incomplete) {
            emit sig_download_progress(download_fail, 0, 0);
            return false;
        }
        m_state = Idle;
        emit sig_download_progress(download_untrusted, 0, 0);
        return true;
    }
    // The bytes are read back from disk, so the check covers what was written rather than what was
    // received.
    file.seek(0);
    const QByteArray bytes = file.readAll();
    file.close();
    if (!PackageVerifier::verify(bytes, signature.data)) {
        QFile::remove(path);
        m_state = Idle;
        emit sig_download_progress(download_untrusted, 0, 0);
        return true;
    }
    {
        // The worker writes the signature while startInstaller may read it from another thread. It
        // is stored before the state becomes Downloaded, so whoever sees that state finds it in
        // place.
        QMutexLocker lock(&m_mutex);
        m_signature = signature.data;
    }
    m_state = Downloaded;
    emit sig_download_progress(download_complete, result.announced, result.announced);
    return true;
}

bool UpdateDelegate::startInstaller()
{
    const QString path = installerPath();
    QByteArray signature;
    {
        QMutexLocker lock(&m_mutex);
        signature = m_signature;
    }
    QFile file(path);
    // Time has passed since the download, so the folder and the file are checked again. The folder
    // comes first, and if it fails the file is not even opened.
    const bool trusted = isPrivateFolder(QFileInfo(path).path()) && file.open(QIODevice::ReadOnly)
        && PackageVerifier::verify(file.readAll(), signature);
    file.close();
    if (!trusted) {
        QFile::remove(path);
        m_state = Idle;
        return false;
    }
    // The file was only readable and writable until now; it becomes executable once the check has
    // passed.
    QFile::setPermissions(path, kOwnerOnly);
    return ProcessLauncher::instance()->startDetached(path, {});
}
