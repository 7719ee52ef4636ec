#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

// A window manager that frames, places and stacks windows as a desktop does
// (openbox), on the test's X server, for as long as the object lives.
class TestWindowManager
{
public:
    ~TestWindowManager()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }

    // Starts it and waits until it manages the screen.
    bool start()
    {
        m_process.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        return m_process.waitForStarted() && QTest::qWaitFor(running, 5000);
    }

    static bool running()
    {
        return run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") })
            .contains(QLatin1String("window id"));
    }

    // What an X tool prints; empty when it did not finish in time.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(5000))
            return QString();
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

private:
    QProcess m_process;
};
