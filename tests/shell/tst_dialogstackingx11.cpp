#include "conformpointsdlg.h"
#include "conversationid.h"
#include "fakeaudioroute.h"
#include "fakepcmsink.h"
#include "modalanswer.h"
#include "robotchatmainui.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "testmain.h"
#include "testwindowmanager.h"
#include "translatehisitem.h"
#include "voicemeeterroute.h"
#include "wrobotchat.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QX11Info>
#include <QtTest>

#include <X11/Xlib.h>

#include <functional>
#include <memory>

// The dialogs and questions of windows that stay on top, on a real X server
// under a window manager (openbox), which keeps windows that stay on top in a
// layer above the others: each dialog must end up above the window that
// opened it in the server's stacking order, or the user sees a frozen window.
class TestDialogStackingX11 : public QObject
{
    Q_OBJECT

private:
    TestWindowManager m_windowManager;
    std::unique_ptr<TranslateHisItem> m_record;
    std::unique_ptr<RobotChatMainUI> m_chat;

    // The root's child that holds window: the window manager's frame, or the
    // window itself when nothing frames it.
    static Window topLevelOf(Window window)
    {
        Display *display = QX11Info::display();
        for (;;) {
            Window root = 0;
            Window parent = 0;
            Window *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, window, &root, &parent, &children, &count))
                return 0;
            if (children)
                XFree(children);
            if (parent == root)
                return window;
            window = parent;
        }
    }

    // The root's children that are shown, bottom first: the server's
    // stacking order, whether the window manager manages a window or not.
    static QList<Window> stacking()
    {
        Display *display = QX11Info::display();
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        QList<Window> shown;
        if (!XQueryTree(display, QX11Info::appRootWindow(), &root, &parent, &children, &count))
            return shown;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                shown.append(children[i]);
        }
        if (children)
            XFree(children);
        return shown;
    }

    static bool isShown(QWidget *window) { return stacking().contains(topLevelOf(serverId(window))); }

    // The window's id on the server now: Qt recreates the server's window
    // when the flags change, and QWidget::winId may name the one before.
    static WId serverId(QWidget *window)
    {
        window->winId();
        return window->windowHandle()->winId();
    }

    // Runs open, which blocks in the dialog it opens; once the window manager
    // has mapped that dialog, notes where it stacks it against opener and
    // closes it. Returns "above", "below" or what went wrong.
    static QString stackingOfDialog(QWidget *opener, const std::function<void()> &open)
    {
        QString outcome = QStringLiteral("no dialog opened");
        answerWhenShown([] { return QApplication::activeModalWidget(); },
                        [opener, &outcome](QWidget *dialog) {
                            QList<Window> order;
                            Window dialogId = 0;
                            Window openerId = 0;
                            const bool bothShown = QTest::qWaitFor(
                                [&] {
                                    // The frame comes after the window is mapped.
                                    dialogId = topLevelOf(serverId(dialog));
                                    openerId = topLevelOf(serverId(opener->window()));
                                    order = stacking();
                                    return dialogId != serverId(dialog) && order.contains(dialogId)
                                        && order.contains(openerId);
                                },
                                5000);
                            Q_UNUSED(bothShown) // the outcome says which one is missing
                            if (!order.contains(openerId))
                                outcome = QStringLiteral("opener not shown");
                            else if (!order.contains(dialogId))
                                outcome = QStringLiteral("dialog not shown");
                            else
                                outcome = order.indexOf(dialogId) > order.indexOf(openerId) ? QStringLiteral("above")
                                                                                            : QStringLiteral("below");
                            if (auto *modal = qobject_cast<QDialog *>(dialog))
                                modal->reject();
                        });
        open();
        return outcome;
    }

    static void showAndWait(QWidget *window)
    {
        window->show();
        window->raise();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([window] { return isShown(window); }, 5000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QX11Info::isPlatformX11());
        for (const char *tool : { "openbox", "xprop" })
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        QVERIFY(m_windowManager.start());

        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
        StreamingClients::instance()->init();
        FakePcmSink::install();
        m_record = std::make_unique<TranslateHisItem>();
        m_chat = std::make_unique<RobotChatMainUI>();

        const QString id = QStringLiteral("stacking");
        QDir().mkpath(QFileInfo(ConversationId::recordPath(id, QStringLiteral(".txt"))).absolutePath());
        QFile transcript(ConversationId::recordPath(id, QStringLiteral(".txt")));
        QVERIFY(transcript.open(QIODevice::WriteOnly));
        transcript.write("hello\nbonjour\n");
        transcript.close();
        m_record->loadHistory(id);
    }

    void cleanupTestCase()
    {
        m_chat.reset();
        m_record.reset();
        ConformPointsDlg::releaseShared();
        FakePcmSink::uninstall();
        StreamingClients::instance()->release();
    }

    void dialogAboveItsOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("openerOnTop");
        for (const bool onTop : { true, false }) {
            const char *suffix = onTop ? "" : ", opener not on top";
            QTest::addRow("record window: export%s", suffix) << "record"
                                                             << "export" << onTop;
            QTest::addRow("record window: points question%s", suffix) << "record"
                                                                      << "points" << onTop;
            QTest::addRow("chat window: close question%s", suffix) << "chat"
                                                                   << "close" << onTop;
            QTest::addRow("chat window: VoiceMeeter question%s", suffix) << "chat"
                                                                         << "voicemeeter" << onTop;
        }
    }

    void dialogAboveItsOpener()
    {
        QFETCH(QString, opener);
        QFETCH(QString, question);
        QFETCH(bool, openerOnTop);

        QWidget *window = opener == QLatin1String("record") ? static_cast<QWidget *>(m_record.get()) : m_chat.get();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, openerOnTop);
        showAndWait(window);
        if (QTest::currentTestFailed())
            return;

        FakeAudioRoute route;
        std::function<void()> open;
        if (question == QLatin1String("export")) {
            open = [this] { QTest::mouseClick(m_record->findChild<QPushButton *>("export_btn"), Qt::LeftButton); };
        } else if (question == QLatin1String("points")) {
            open = [window] { ConformPointsDlg::ask(window, QStringLiteral("No points left")); };
        } else if (question == QLatin1String("close")) {
            open = [this] {
                m_chat->chatPanel()->addRobotMessage(QStringLiteral("Hello"));
                QTest::mouseClick(m_chat->findChild<QPushButton *>("pb_close"), Qt::LeftButton);
            };
        } else {
            open = [window] {
                VoiceMeeterRoute::offerInstall(window, QStringLiteral("Install?"), QStringLiteral("Warning"),
                                               QStringLiteral("Temporary"));
            };
        }
        QCOMPARE(stackingOfDialog(window, open), QStringLiteral("above"));
        window->hide();
    }
};

VORNELLE_TEST_MAIN_GUI(TestDialogStackingX11)
#include "tst_dialogstackingx11.moc"
