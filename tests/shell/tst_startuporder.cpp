// Start-up builds the login window alone: nothing else is built behind it,
// not even after its first frame, and a window asked for later is built on
// its own, hidden.
#include "navig_type.h"
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wloginui.h"

#include <QApplication>
#include <QtTest>

// QtTest runs the slots in the order they are declared, and they share one controller and one
// registry. The data rows therefore start with the login window already built and shown, and each
// row adds to what earlier rows built.
class TestStartupOrder : public QObject
{
    Q_OBJECT

private:
    // Takes a snapshot of the registry as object names, so a list taken before a request can be
    // compared with one taken after it.
    static QStringList builtNames()
    {
        QStringList names;
        for (QWidget *window : WindowRegistry::instance().windows())
            names << window->objectName();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
    }

    void cleanupTestCase() { Vornelle::instance()->shutdown(); }

    void onlyTheLoginWindowIsBuilt()
    {
        Vornelle *controller = Vornelle::instance();
        controller->init();
        const QList<QWidget *> early = WindowRegistry::instance().windows();
        QCOMPARE(early.size(), 1);
        QVERIFY(qobject_cast<WLoginUI *>(early.first()));
        // No other window exists yet, not even one shown and hidden on the way.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Climbs the parent chain until it meets the login window. A top-level widget passes
            // if it is that window or descends from it; otherwise the climb ends at null and the
            // stray's class name is reported.
            QObject *up = window;
            while (up && up != early.first())
                up = up->parent();
            QVERIFY2(up, window->metaObject()->className());
        }

        controller->showLoginWindow();
        QVERIFY(QTest::qWaitForWindowExposed(controller->loginUi()));
        // Idle turns after the first frame build nothing either.
        QTest::qWait(300);
        QCOMPARE(builtNames(), QStringList { "WLoginUIClass" });
    }

    void aWindowAskedForIsBuiltAlone_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("speech") << int(Navig_SpeechGeneration) << QStringList { "WSpeechGenerationUiClass" };
        QTest::newRow("interpretation") << int(Navig_TranslationTalk) << QStringList { "translateMain" };
        QTest::newRow("account centre by its other code")
            << int(Navig_ChatbotSetting) << QStringList { "WSettingMainUiClass" };
    }

    void aWindowAskedForIsBuiltAlone()
    {
        QFETCH(int, key);
        QFETCH(QStringList, added);
        QStringList before = builtNames();
        QVERIFY(WindowRegistry::instance().window(key));
        QStringList after = builtNames();
        for (const QString &name : added) {
            QVERIFY2(!before.contains(name), qPrintable(name));
            // Takes out one occurrence only, so a window built twice under the same name would
            // stay in the list and fail the comparison with the earlier snapshot.
            QVERIFY2(after.removeOne(name), qPrintable(name));
        }
        QCOMPARE(after, before);
        for (QWidget *window : WindowRegistry::instance().windows()) {
            // The login window is left out because the test before this one showed it.
            if (window != Vornelle::instance()->loginUi())
                QVERIFY2(window->isHidden(), qPrintable(window->objectName()));
        }
    }
};

VORNELLE_TEST_MAIN_GUI(TestStartupOrder)
#include "tst_startuporder.moc"
