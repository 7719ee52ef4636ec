#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// The status of a download report.
enum downloadStatus {
    download_fail = 0, // the attempt failed
    download_start = 1, // never reported
    download_progress = 2, // total announced so far and bytes so far
    download_complete = 3, // downloaded and its signature verified
    download_untrusted = 4, // downloaded, but not signed by us: deleted
};
Q_DECLARE_METATYPE(downloadStatus)

// Downloads the update installer on its own thread into a private folder and
// verifies its signature before calling it downloaded. Retries a failed
// attempt a few times; stop() ends the download at the next chunk.
class UpdateDelegate : public QThread
{
    Q_OBJECT

public:
    enum State { Idle = 0, Downloading = 1, Downloaded = 2 };
    static constexpr int kAttempts = 3;

    explicit UpdateDelegate(QObject *parent = nullptr);
    ~UpdateDelegate() override;

    // Downloaded becomes Idle when the installer file has gone.
    int downloadState();
    // Set before the thread starts; not touched while it runs.
    void setDownloadUrl(const QString &url) { m_url = url; }
    QString downloadUrl() const { return m_url; }
    // Allows the next start to run.
    void allowRun() { m_run = true; }
    // The user declined: the running download ends and starts nothing.
    void stop() { m_run = false; }
    // Checks the file's signature again and starts it; a file that fails the
    // check is deleted. False when nothing was started.
    bool startInstaller();

    // "<app config>/tmp/Pellatro.exe"; the folder is the user's alone.
    static QString installerPath();
    // 1000 ms unless a test sets it.
    void setRetryPause(int ms) { m_retryPause = ms; }

signals:
    void sig_download_progress(downloadStatus status, qlonglong total, qlonglong download_size);

protected:
    void run() override;

private:
    void download();
    // One attempt: true when it ended for good (success, untrusted, a local
    // failure), false when another attempt may help.
    bool attempt();
    void pause();

    std::atomic<int> m_state { Idle };
    std::atomic<bool> m_run { true };
    QString m_url;
    int m_retryPause = 1000;
    QMutex m_mutex;
    QByteArray m_signature; // of the downloaded file; under m_mutex
};
