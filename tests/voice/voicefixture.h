#pragma once

#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "wtip.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <memory>

// The voice pages' tests: the stand-in service, the settings pointing at it
// and a signed-in session.
class VoiceFixture
{
public:
    bool setUp(const QByteArray &ini = QByteArray())
    {
        QFile file(TestEnvironment::root() + QStringLiteral("/system.ini"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("[Setting]\nhost=\n" + ini);
        file.close();
        if (!SystemConfig::instance()->init(file.fileName()))
            return false;
        SettingInterfaceBussiness::registerMetaTypes();
        m_server = std::make_unique<StandinServer>();
        if (!m_server->start())
            return false;
        SystemConfig::instance()->setCustomHost(m_server->hostAndPort());
        SessionState::setAccessToken(m_server->issueToken());
        SessionState::setLanguage(0);
        return true;
    }

    StandinServer &server() const { return *m_server; }

    // Lets the worker thread finish what was queued and delivers its signals.
    static void settle()
    {
        // A request in flight runs a nested loop on the worker: wait until none does.
        for (int i = 0; i < 1000; ++i) {
            int level = 0;
            QMetaObject::invokeMethod(
                SettingInterfaceBussiness::instance(), [&level] { level = int(QThread::currentThread()->loopLevel()); },
                Qt::BlockingQueuedConnection);
            QCoreApplication::processEvents();
            if (level <= 1)
                break;
            QThread::msleep(5);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The JSON bodies sent to an API path, in order.
    QList<QJsonObject> bodies(const QString &path) const
    {
        QList<QJsonObject> out;
        for (const StandinRequest &request : m_server->requests(QStringLiteral("/api/") + path))
            out << request.jsonObject();
        return out;
    }

    // How many requests reached an API path.
    int count(const QString &path) const { return m_server->requestCount(QStringLiteral("/api/") + path); }

    // The last JSON body sent to an API path, empty when none was.
    QJsonObject lastBody(const QString &path) const
    {
        const QList<QJsonObject> sent = bodies(path);
        return sent.isEmpty() ? QJsonObject() : sent.last();
    }

    // Waits for the n-th request to an API path and for its reply to reach
    // the page.
    bool waitFor(const QString &path, int n) const
    {
        if (!m_server->waitForRequest(QStringLiteral("/api/") + path, n))
            return false;
        settle();
        return true;
    }

    // The texts of the toasts shown over the widget.
    static QStringList toasts(const QWidget *widget)
    {
        QStringList texts;
        for (const WTip *tip : widget->findChildren<WTip *>())
            texts << tip->text();
        return texts;
    }

    static void closeToasts(QWidget *widget) { qDeleteAll(widget->findChildren<WTip *>()); }

private:
    std::unique_ptr<StandinServer> m_server;
};
