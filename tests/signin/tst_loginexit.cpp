#include "signinfixture.h"
#include "testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

// How the program ends: closing the login window ends it at start-up and
// after a sign-out, with status 0 and not a word on stderr; while a user is
// signed in the closed login window keeps it running.
class TestLoginExit : public QObject
{
    Q_OBJECT

private:
    static QString xdotool(const QStringList &arguments, int timeoutMs = 10000)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(timeoutMs) || tool.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

private slots:
    // The real program under the private X server: a click on the window's
    // close button, as a user gives it.
    void programEndsWhenItsLoginWindowCloses()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        StandinServer service;
        QVERIFY(service.start());
        QTemporaryDir home(TestEnvironment::root() + QStringLiteral("/program-XXXXXX"));
        const QString config = home.filePath(QStringLiteral("config"));
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(config + QStringLiteral("/Vornelle")) && QDir().mkpath(runtime));
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        QSettings(config + QStringLiteral("/Vornelle/system.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Setting/host"), service.baseUrl());

        const QString bin = qEnvironmentVariable("VORNELLE_BIN_DIR");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(bin);
        program.start(bin + QStringLiteral("/Vornelle"), QStringList());
        QVERIFY(program.waitForStarted());

        // Started through: the server list was asked for and the window is up.
        QVERIFY(service.waitForRequest(QStringLiteral("/api/common/domainList"), 1, 10000));
        const QString window
            = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"),
                        QStringLiteral("^WLoginUI$") })
                  .section(QLatin1Char('\n'), 0, 0);
        QVERIFY(!window.isEmpty());
        const QString geometry = xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window });
        const QRegularExpressionMatch x = QRegularExpression(QStringLiteral("X=(\\d+)")).match(geometry);
        const QRegularExpressionMatch y = QRegularExpression(QStringLiteral("Y=(\\d+)")).match(geometry);
        QVERIFY2(x.hasMatch() && y.hasMatch(), qPrintable(geometry));
        QTest::qWait(300); // let the first frames settle before the click
        QVERIFY(program.state() == QProcess::Running);

        // pb_close is the 32 x 32 button in the top-right corner.
        const int closeX = x.captured(1).toInt() + 800 - 16;
        const int closeY = y.captured(1).toInt() + 16;
        xdotool({ QStringLiteral("mousemove"), QString::number(closeX), QString::number(closeY),
                  QStringLiteral("click"), QStringLiteral("1") });
        // Generous: a sanitizer build on a loaded machine may still be
        // building the hidden windows when the click arrives.
        QVERIFY2(program.waitForFinished(30000), "the program went on running");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    }

    // In this process, set up as main sets the program up: signed in, the
    // closed login window keeps the event loop going; signed out, closing it
    // ends the loop, and the windows go before the application object.
    void signedInKeepsRunningSignedOutCloseEnds()
    {
        SigninFixture f;
        QVERIFY(f.start());
        QPointer<WLoginUI> window = f.window();
        Vornelle *controller = Vornelle::instance();

        enum Step { SigningIn, SignedIn, SignedOut, Closed } step = SigningIn;
        QElapsedTimer clock;
        qint64 signedInAt = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            switch (step) {
            case SigningIn:
                if (!window->isVisible() && controller->isSignedIn()) {
                    step = SignedIn;
                    signedInAt = clock.elapsed();
                }
                break;
            case SignedIn:
                if (clock.elapsed() - signedInAt > 300) {
                    step = SignedOut;
                    controller->logout(false);
                }
                break;
            case SignedOut:
                if (window->isVisible()) {
                    step = Closed;
                    QTest::mouseClick(SigninFixture::find<QPushButton>("pb_close"), Qt::LeftButton);
                }
                break;
            case Closed:
                break;
            }
        });
        QTimer::singleShot(0, [&] {
            clock.start();
            driver.start(10);
            f.type("userNameEdit", QStringLiteral("demo"));
            f.type("passWordEdit", QString::fromLatin1(StandinAccounts::kDemoPassword));
            f.click("loginBtn");
        });
        // Only a bound for a program that never ends: signing in builds every
        // hidden window, which a sanitizer build on a loaded machine takes
        // tens of seconds for.
        QTimer::singleShot(90000, [] { QCoreApplication::exit(3); });

        const int rc = QApplication::exec();
        QCOMPARE(rc, 0);
        QCOMPARE(step, Closed);
        // shutdown() ran on aboutToQuit.
        QVERIFY(window.isNull());
        QCOMPARE(controller->loginUi(), nullptr);
        f.stop();
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestLoginExit)
#include "tst_loginexit.moc"
