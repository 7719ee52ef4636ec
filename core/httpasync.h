#pragma once

#include "httpresult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>

// Sends JSON POST requests without blocking the caller: postRequest() hands
// the request to a thread of the worker's own, where it runs with
// HttpRequestHelper, and httpRespond reports the outcome with the caller's
// userParam, untouched. Exactly one httpRespond follows every request; its
// code is -1, except for a failure, where it is the QNetworkReply error (a
// refused certificate must not read like any other failure).
class HttpAsync : public QObject
{
    Q_OBJECT

public:
    HttpAsync();
    ~HttpAsync() override;

    // Registers the queued types, moves the worker to its thread and starts
    // it. Called once, from the thread that owns the worker.
    void init();
    // Ends the worker thread; requests still queued are dropped. The
    // destructor calls it. Idempotent.
    void stop();

    // Any thread; returns at once.
    void postRequest(const QString &url, const QJsonObject &param, const QMap<QString, QString> &headers,
                     const QVariant &userParam);

    // Seconds a POST may take before it is abandoned; 10 unless changed.
    void setTimeout(int seconds);
    int timeout() const;

signals:
    void httpRespond(HttpResult result, int code, QByteArray content, QVariant userParam);
    void downloadRespond(HttpResult result, QString url, QString savePath);
    void post(QString url, QJsonObject param, QMap<QString, QString> headers, QVariant userParam);
    void download(QString url, QString savePath);

private:
    void postInternal(const QString &url, const QJsonObject &param, const QMap<QString, QString> &headers,
                      const QVariant &userParam);
    void downloadInternal(const QString &url, const QString &savePath);

    QThread m_thread;
    QNetworkAccessManager m_manager;
    QThread *m_ownerThread = nullptr;
    std::atomic<int> m_timeoutSeconds { 10 };
    bool m_started = false;
};
