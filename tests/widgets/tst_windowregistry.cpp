/*
 * Exercises a WindowRegistry with three small windows whose factories write their names to
 * m_built, so each test can tell what was built, how often and in which order. The registry and
 * the list are members shared by all tests: init registers the windows afresh and cleanup clears
 * them. Until open is called, window and ensure build nothing, while createWindow builds even
 * then. Navigation entries and hot keys are answered from the descriptors without building a
 * window.
 */
#include "testmain.h"
#include "windowregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

// The registry on its own: what builds a window and what only looks, the
// codes a descriptor gives its window, and where its hot keys go.
class TestWindowRegistry : public QObject
{
    Q_OBJECT

private:
    using Entry = WindowRegistry::NavigationEntry;
    // Label, Edit and Plain are window keys. EditAlias is only the code of a second entry of the
    // edit window, so 11 and 13 both lead there.
    enum { Label = 10, Edit = 11, Plain = 12, EditAlias = 13 };

    WindowRegistry m_registry;
    QStringList m_built;

    // Wraps a factory so that each run leaves its name in m_built; a window built twice would be
    // listed twice. The name and the factory are captured by value because the registry calls the
    // wrapper long after this returns.
    WindowRegistry::WindowFactory counted(const QString &name, std::function<QWidget *()> make)
    {
        return [this, name, make] {
            m_built << name;
            return make();
        };
    }

    // Lists the windows in the order the registry returns them, by the object names their
    // factories set.
    QStringList names() const
    {
        QStringList list;
        for (QWidget *window : m_registry.windows())
            list << window->objectName();
        return list;
    }

private slots:
    void init()
    {
        m_built.clear();
        m_registry.addWindow({ Label,
                               counted("label",
                                       [] {
                                           auto *label = new QLabel;
                                           label->setObjectName("label");
                                           return label;
                                       }),
                               { { Label, Entry::Panel, "pb_label", "Label", "√Label" } },
                               { { 1, true } } });
        // The alias entry stands before the entry with the window's own key, so a lookup that read
        // only the first entry, or only the key, would miss one of the two codes.
        m_registry.addWindow(
            { Edit,
              counted("edit",
                      [] {
                          auto *edit = new QLineEdit;
                          edit->setObjectName("edit");
                          return edit;
                      }),
              { { EditAlias, Entry::Popup, "pb_alias", "Alias" }, { Edit, Entry::Panel, "pb_edit", "Edit", "√Edit" } },
              { { 4, false }, { 5, false } } });
        // A window registered with only a key and a factory has no entries and no hot keys, but
        // can still be reached by its key.
        m_registry.addWindow(Plain, counted("plain", [] {
                                 auto *plain = new QWidget;
                                 plain->setObjectName("plain");
                                 return plain;
                             }));
    }

    // Without this the next init would register the same keys again, and a key that is taken is
    // refused.
    void cleanup() { m_registry.clear(); }

    // Looking a type up never builds: only a key asked for does, and only
    // that window; the list keeps the registered order whatever the build
    // order was.
    void findBuildsNothingEnsureBuildsOne()
    {
        m_registry.open();
        QVERIFY(!m_registry.find<QLineEdit>());
        // Every window is a QWidget, so a null here shows that none exists yet; open alone builds
        // nothing.
        QVERIFY(!m_registry.find<QWidget>());
        QCOMPARE(m_built, QStringList());

        QLineEdit *edit = m_registry.ensure<QLineEdit>(Edit);
        QVERIFY(edit);
        QCOMPARE(m_built, QStringList { "edit" });
        QCOMPARE(m_registry.find<QLineEdit>(), edit);
        QVERIFY(!m_registry.find<QLabel>());
        // The wrong type for a key: null, and the window is built once only.
        QVERIFY(!m_registry.ensure<QLabel>(Edit));
        QCOMPARE(m_registry.ensure<QLineEdit>(Edit), edit);
        QCOMPARE(m_built, QStringList { "edit" });

        m_registry.createWindows();
        // Only the two missing windows are built, in registered order, behind the edit window that
        // was asked for earlier.
        QCOMPARE(m_built, (QStringList { "edit", "label", "plain" }));
        QCOMPARE(names(), (QStringList { "label", "edit", "plain" }));

        m_registry.deleteWindows();
        // After deleteWindows a key no longer builds its window: ensure gives null, and the count
        // stays at three.
        QVERIFY(!m_registry.ensure<QLineEdit>(Edit));
        QVERIFY(!m_registry.find<QLabel>());
        QCOMPARE(m_built.size(), 3);
    }

    void nothingBuiltBeforeOpen()
    {
        QVERIFY(!m_registry.window(Label));
        QVERIFY(!m_registry.ensure<QLabel>(Label));
        QCOMPARE(m_built, QStringList());
        // Asking for one window by createWindow works without open, and find then sees it.
        m_registry.createWindow(Label);
        QCOMPARE(m_built, QStringList { "label" });
        QVERIFY(m_registry.find<QLabel>());
    }

    // A descriptor's entries give its window every code they send.
    void keysAndCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("own key") << int(Edit) << "edit";
        QTest::newRow("code of an entry") << int(EditAlias) << "edit";
        QTest::newRow("without entries") << int(Plain) << "plain";
        QTest::newRow("unknown") << 99 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void keysAndCodes()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        m_registry.open();
        QWidget *found = m_registry.window(key);
        QCOMPARE(found ? found->objectName() : QString(), window);
        // Either kind of number builds exactly the window it belongs to, and a number nobody
        // registered builds nothing.
        QCOMPARE(m_built, window.isEmpty() ? QStringList() : QStringList { window });
    }

    // A key or code that is taken would hide one of the two windows.
    void aTakenKeyOrCodeIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("same key") << int(Label) << int(Label);
        // The key 20 is free, but the code 13 already belongs to the edit window.
        QTest::newRow("code of another window's entry") << 20 << int(EditAlias);
        // The plain window has no entries, yet its key 12 still counts as a taken code.
        QTest::newRow("key of another window as a code") << 21 << int(Plain);
    }

    void aTakenKeyOrCodeIsRefused()
    {
        QFETCH(int, key);
        QFETCH(int, code);
        // Set before addWindow, because QTest matches messages as they arrive and fails the row if
        // this one never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already"));
        m_registry.addWindow(
            { key, counted("second", [] { return new QWidget; }), { { code, Entry::Panel, "pb_second", "Second" } } });
        m_registry.createWindows();
        // createWindows builds every registered window, so the missing name shows that the whole
        // descriptor was dropped, not just its entry.
        QVERIFY(!m_built.contains("second"));
        // Still the two entries from init, pb_label and pb_edit.
        QCOMPARE(m_registry.entries(Entry::Panel).size(), size_t(2));
    }

    void entriesByPlaceInRegisteredOrder()
    {
        QStringList panel;
        for (const Entry &entry : m_registry.entries(Entry::Panel))
            panel << QString::fromLatin1(entry.button) + QLatin1Char('=') + QString::number(entry.code);
        QCOMPARE(panel, (QStringList { "pb_label=10", "pb_edit=11" }));
        const std::vector<Entry> popup = m_registry.entries(Entry::Popup);
        QCOMPARE(popup.size(), size_t(1));
        QCOMPARE(popup.front().code, int(EditAlias));
        // The alias entry was registered without a marked text, and the pointer then stays null.
        QVERIFY(!popup.front().markedText);
        QCOMPARE(m_built, QStringList());
    }

    void hotKeyRoutes_data()
    {
        QTest::addColumn<int>("hotKey");
        QTest::addColumn<bool>("routed");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("opens");
        QTest::newRow("opening key") << 1 << true << int(Label) << true;
        // Key 5 stands second in the edit window's list, so the search has to go past the first
        // pair; its flag false comes back as opens.
        QTest::newRow("second key of a window") << 5 << true << int(Edit) << false;
        QTest::newRow("no window has it") << 2 << false << 0 << false;
    }

    void hotKeyRoutes()
    {
        QFETCH(int, hotKey);
        QFETCH(bool, routed);
        QFETCH(int, window);
        QFETCH(bool, opens);
        // -7 is no window's key, so a route that was reported as found but never filled in would
        // fail the comparison below.
        WindowRegistry::HotKeyRoute route { -7, false };
        QCOMPARE(m_registry.hotKeyRoute(hotKey, route), routed);
        // For an unrouted key only the returned false counts; the window and opens columns of that
        // row are not compared.
        if (routed) {
            QCOMPARE(route.window, window);
            QCOMPARE(route.opens, opens);
        }
        QCOMPARE(m_built, QStringList());
    }
};

VORNELLE_TEST_MAIN_GUI(TestWindowRegistry)
#include "tst_windowregistry.moc"
