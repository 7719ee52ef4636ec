#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"
#include "wloginui.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QtTest>

// Start-up as main runs it: the login window is the first and only window on
// the screen. A window shown only to be hidden again would be exposed before
// it and cost the first frame time.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Top-level windows in the order they were shown or painted.
    struct Recorder : QObject
    {
        QStringList shown;
        QStringList painted;

        static QString name(const QWidget *window)
        {
            return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                  : window->objectName();
        }

        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->isWindow()) {
                if (event->type() == QEvent::Show)
                    shown << name(widget);
                else if (event->type() == QEvent::Paint && !painted.contains(name(widget)))
                    painted << name(widget);
            }
            return false;
        }
    };

private slots:
    void onlyTheLoginWindowIsShown()
    {
        QVERIFY(QDir::setCurrent(qEnvironmentVariable("VORNELLE_BIN_DIR")));
        // The service answers, so no failure toast joins the login window.
        StandinServer service;
        QVERIFY(service.start());
        const QString ini = TestEnvironment::configFolder() + QStringLiteral("/system.ini");
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("Setting/host"), service.baseUrl());
        QVERIFY(SystemConfig::instance()->init(ini));
        Recorder recorder;
        qApp->installEventFilter(&recorder);
        Vornelle *controller = Vornelle::instance();
        controller->init();
        controller->showLoginWindow();
        QVERIFY(QTest::qWaitForWindowExposed(controller->loginUi()));
        QTRY_VERIFY(recorder.painted.contains(QStringLiteral("WLoginUIClass")));
        // Until the replies to the start-up requests have arrived.
        QVERIFY(service.waitForRequest(QStringLiteral("/api/common/domainList")));
        QTest::qWait(200);
        qApp->removeEventFilter(&recorder);
        // The window icon, left out of the first frame, follows it.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());

        QCOMPARE(recorder.shown, QStringList { QStringLiteral("WLoginUIClass") });
        QCOMPARE(recorder.painted, QStringList { QStringLiteral("WLoginUIClass") });
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != controller->loginUi())
                QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
        controller->shutdown();
    }
};

VORNELLE_TEST_MAIN_GUI(TestStartup)
#include "tst_startup.moc"
