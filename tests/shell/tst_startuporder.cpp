// Start-up shows the login window before anything else is built: the hidden
// windows follow its first frame, in their registered order, or come at once
// when something asks for one earlier.
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wloginui.h"

#include <QApplication>
#include <QtTest>

class TestStartupOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
    }

    void cleanupTestCase() { Vornelle::instance()->shutdown(); }

    void loginWindowFirstTheRestAfterItsFirstFrame()
    {
        Vornelle *controller = Vornelle::instance();
        controller->init();
        const QList<QWidget *> early = WindowRegistry::instance().windows();
        QCOMPARE(early.size(), 1);
        QVERIFY(qobject_cast<WLoginUI *>(early.first()));
        // No other window exists yet, not even one shown and hidden on the way.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            QObject *up = window;
            while (up && up != early.first())
                up = up->parent();
            QVERIFY2(up, window->metaObject()->className());
        }

        controller->showLoginWindow();
        QTRY_VERIFY(WindowRegistry::instance().windows().size() > 1);
        QStringList names;
        for (QWidget *window : WindowRegistry::instance().windows())
            names << window->objectName();
        QCOMPARE(names,
                 QStringList({ "WLoginUIClass", "translateMain", "ConversationSuggestion", "RobotChatMainUIClass",
                               "WSpeechGenerationUiClass", "CaptureScreenClass", "WSettingMainUiClass",
                               "UpdateProcedureUiClass" }));
        QVERIFY(controller->robotNavigation());
        for (QWidget *window : WindowRegistry::instance().windows()) {
            if (window != controller->loginUi())
                QVERIFY2(window->isHidden(), qPrintable(window->objectName()));
        }
    }
};

VORNELLE_TEST_MAIN_GUI(TestStartupOrder)
#include "tst_startuporder.moc"
