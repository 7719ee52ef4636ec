// The translation page against a temporary system.ini: what it restores,
// what each click stores and announces, and what it leaves alone.

#include "testmain.h"

#include "subtitleoptionsnotifier.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "wradiobtn.h"
#include "wtranslationpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Each test first rewrites the "Color" group and only then builds its own page. No test calls a
// load method on the page, so the stored codes must be in place before the constructor runs.
class TestTranslationPage : public QObject
{
    Q_OBJECT

    QString m_ini;

    // A fresh store over a file holding exactly these "Color" values.
    void writeSettings(const QMap<QString, int> &color)
    {
        {
            // The inner block matters: QSettings writes its pending changes when it is destroyed,
            // so the file is complete before sync() below asks the store to read it.
            QSettings settings(m_ini, QSettings::IniFormat);
            // Drops whatever the previous test stored, so an empty map leaves no "Color" key at
            // all and the page has to fall back on its defaults. Other groups in the file stay.
            settings.remove(QStringLiteral("Color"));
            for (auto it = color.begin(); it != color.end(); ++it)
                settings.setValue(QStringLiteral("Color/") + it.key(), it.value());
        }
        // The store reads what another writer changed on disk.
        SystemConfig::instance()->sync();
    }
    // Returns -1 for a key that is missing. No code used in these tests is -1, so a click that
    // stored nothing fails the comparison instead of matching by accident.
    static int stored(const char *key)
    {
        QSettings settings(TestEnvironment::root() + QStringLiteral("/system.ini"), QSettings::IniFormat);
        return settings.value(QStringLiteral("Color/") + QLatin1String(key), -1).toInt();
    }
    // The names come back in the fixed order of the list below, type boxes before display boxes,
    // so callers can compare whole lists and catch an extra checked box as well as a missing one.
    static QStringList checked(const WTranslationPage &page)
    {
        QStringList names;
        for (const char *name : { "ck_tr_1", "ck_tr_2", "ck_tr_3", "ck_sd_1", "ck_sd_2" }) {
            if (page.findChild<QCheckBox *>(QLatin1String(name))->isChecked())
                names << QLatin1String(name);
        }
        return names;
    }
    // Walks the translation row and then the original row, so the result holds at most fourteen
    // names in that order. A row without a selection adds nothing; with both rows empty the list
    // is empty.
    static QStringList selected(const WTranslationPage &page)
    {
        QStringList names;
        for (const char *row : { "tl", "og" }) {
            for (int i = 1; i <= 7; ++i) {
                // Chained arg() calls fill the lowest placeholder left: the row goes into %1 and
                // the number into %2, so "tl" and 3 give ck_tl_3.
                const QString name = QStringLiteral("ck_%1_%2").arg(QLatin1String(row)).arg(i);
                if (page.findChild<WRadioBtn *>(name)->isSelected())
                    names << name;
            }
        }
        return names;
    }
    // Finds by type and name together: an object of that name but of another class gives null.
    template <typename T>
    static T *child(const WTranslationPage &page, const char *name)
    {
        return page.findChild<T *>(QLatin1String(name));
    }

private slots:
    // Runs once, before writeSettings() is first used, because that helper syncs a store which
    // init() must already have bound to the file.
    void initTestCase()
    {
        m_ini = TestEnvironment::root() + QStringLiteral("/system.ini");
        QFile file(m_ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An unrelated group makes the file non-empty from the start. It survives each
        // writeSettings(), which removes only "Color", and so takes part in the byte comparison of
        // the restore test.
        file.write("[Font]\nsize=12\n");
        file.close();
        QVERIFY(SystemConfig::instance()->init(m_ini));
    }

    void restoresTheStoredCodes_data()
    {
        QTest::addColumn<QVariantMap>("color");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("swatches");
        // With no key stored the page shows type 1, display 2, translation swatch 6 and original
        // swatch 5. These are the defaults that other tests starting from empty settings rely on.
        QTest::newRow("fresh settings") << QVariantMap() << QStringList { "ck_tr_1", "ck_sd_2" }
                                        << QStringList { "ck_tl_6", "ck_og_5" };
        QTest::newRow("codes 1") << QVariantMap { { "TransTT", 1 },
                                                  { "TransSD", 1 },
                                                  { "TransTl", 1 },
                                                  { "TransOg", 1 } }
                                 << QStringList { "ck_tr_1", "ck_sd_1" } << QStringList { "ck_tl_1", "ck_og_1" };
        QTest::newRow("codes 2") << QVariantMap { { "TransTT", 2 },
                                                  { "TransSD", 2 },
                                                  { "TransTl", 2 },
                                                  { "TransOg", 2 } }
                                 << QStringList { "ck_tr_2", "ck_sd_2" } << QStringList { "ck_tl_2", "ck_og_2" };
        // There are only two display boxes, so TransSD 3 lands on ck_sd_2, while the other three
        // codes still have a control of their own.
        QTest::newRow("codes 3") << QVariantMap { { "TransTT", 3 },
                                                  { "TransSD", 3 },
                                                  { "TransTl", 3 },
                                                  { "TransOg", 3 } }
                                 << QStringList { "ck_tr_3", "ck_sd_2" } << QStringList { "ck_tl_3", "ck_og_3" };
        // An out-of-range code is treated differently by the two kinds of control: 9 checks the
        // last box of each box group, ck_tr_3 and ck_sd_2, but selects no swatch in either row.
        QTest::newRow("codes 9") << QVariantMap { { "TransTT", 9 },
                                                  { "TransSD", 9 },
                                                  { "TransTl", 9 },
                                                  { "TransOg", 9 } }
                                 << QStringList { "ck_tr_3", "ck_sd_2" } << QStringList();
    }

    void restoresTheStoredCodes()
    {
        QFETCH(QVariantMap, color);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, swatches);
        QMap<QString, int> values;
        for (auto it = color.begin(); it != color.end(); ++it)
            values.insert(it.key(), it.value().toInt());
        writeSettings(values);
        QFile file(m_ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The snapshot is taken after writeSettings() and before the page exists, so a later
        // difference can only come from building the page or from the sync that follows.
        const QByteArray before = file.readAll();
        file.close();
        WTranslationPage page;
        QCOMPARE(checked(page), boxes);
        QCOMPARE(selected(page), swatches);
        // Restoring writes nothing and rewrites no odd value.
        SystemConfig::instance()->sync();
        // The sync above comes first so that a value the page had set but not yet written would
        // show up here. Reopening the file also starts reading from its beginning again.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void swatchesShowTheirColours()
    {
        writeSettings({});
        WTranslationPage page;
        // Position 0 belongs to swatch 1, hence the i - 1 below. Both rows offer the same seven
        // colours in the same order.
        const QStringList colours { "#000000", "#c9c9c9", "#00d7f4", "#00a9ff", "#6bfbce", "#f1dca4", "#d885df" };
        for (int i = 1; i <= 7; ++i) {
            QCOMPARE(page.findChild<WRadioBtn *>(QStringLiteral("ck_tl_%1").arg(i))->color().name(), colours.at(i - 1));
            QCOMPARE(page.findChild<WRadioBtn *>(QStringLiteral("ck_og_%1").arg(i))->color().name(), colours.at(i - 1));
        }
        // The painted disc is the swatch colour, the ring marks the selection.
        auto *swatch = child<WRadioBtn>(page, "ck_tl_7");
        // grab() renders the widget without showing it. At a device pixel ratio of 1, (17, 17)
        // lies on the disc and (6, 17) on the ring at the same height. Under the default settings
        // swatch 7 is unselected and has a grey ring, while swatch 6 is selected and has a blue
        // one.
        const QImage image = swatch->grab().toImage();
        QCOMPARE(image.pixelColor(17, 17).name(), QStringLiteral("#d885df"));
        QCOMPARE(image.pixelColor(6, 17).name(), QStringLiteral("#b9b9b9"));
        QCOMPARE(child<WRadioBtn>(page, "ck_tl_6")->grab().toImage().pixelColor(6, 17).name(),
                 QStringLiteral("#0066ff"));
    }

    // The colour the store hands out is not always the one on the swatch, so neither can be
    // derived from the other. Swatch 7 shows #d885df, which is (216, 133, 223), but its code 7
    // gives (241, 133, 223); swatch 3 shows #00d7f4 and gives exactly that, (0, 215, 244).
    void swatchClicksStoreAndAnnounce_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<QColor>("painted");
        QTest::newRow("translation 7") << "ck_tl_7"
                                       << "TransTl" << 7 << QColor(241, 133, 223);
        QTest::newRow("translation 1") << "ck_tl_1"
                                       << "TransTl" << 1 << QColor(19, 19, 19);
        QTest::newRow("translation 2") << "ck_tl_2"
                                       << "TransTl" << 2 << QColor(155, 155, 155);
        QTest::newRow("original 3") << "ck_og_3"
                                    << "TransOg" << 3 << QColor(0, 215, 244);
    }

    void swatchClicksStoreAndAnnounce()
    {
        QFETCH(QString, swatch);
        QFETCH(QString, key);
        QFETCH(int, code);
        QFETCH(QColor, painted);
        // Code 9 selects no swatch, so after one click the whole list must hold just the clicked
        // name. This also proves that the other row was left alone.
        writeSettings({ { "TransTl", 9 }, { "TransOg", 9 } });
        WTranslationPage page;
        QSignalSpy colours(SubtitleOptionsNotifier::instance(), &SubtitleOptionsNotifier::coloursChanged);
        QTest::mouseClick(page.findChild<WRadioBtn *>(swatch), Qt::LeftButton);
        QCOMPARE(stored(qPrintable(key)), code);
        QCOMPARE(selected(page), QStringList { swatch });
        const bool isTranslation = key == QLatin1String("TransTl");
        QCOMPARE(colours.count(), 1);
        const SystemConfig *config = SystemConfig::instance();
        QCOMPARE(isTranslation ? config->getTransTlColor() : config->getTransOgColor(), painted);

        // The selected swatch again stores the same code and announces again.
        QTest::mouseClick(page.findChild<WRadioBtn *>(swatch), Qt::LeftButton);
        QCOMPARE(stored(qPrintable(key)), code);
        QCOMPARE(colours.count(), 2);
    }

    void displayBoxesStoreAndSwitchTheSourceLine()
    {
        writeSettings({});
        WTranslationPage page;
        QSignalSpy showSource(SubtitleOptionsNotifier::instance(), &SubtitleOptionsNotifier::showSourceChanged);
        QList<int> storedAtSignal;
        // The lambda runs while the signal is being emitted and notes what the store returns at
        // that moment. With the page as context object the connection ends with the page, before
        // the captured list could be used after its lifetime.
        connect(SubtitleOptionsNotifier::instance(), &SubtitleOptionsNotifier::showSourceChanged, &page,
                [&storedAtSignal] { storedAtSignal << SystemConfig::instance()->getTransSD(); });
        QTest::mouseClick(child<QCheckBox>(page, "ck_sd_1"), Qt::LeftButton);
        QCOMPARE(stored("TransSD"), 1);
        // Checking ck_sd_1 cleared ck_sd_2, the default, and left the type group untouched: the
        // two groups are exclusive separately.
        QCOMPARE(checked(page), QStringList({ "ck_tr_1", "ck_sd_1" }));
        QTest::mouseClick(child<QCheckBox>(page, "ck_sd_2"), Qt::LeftButton);
        QCOMPARE(stored("TransSD"), 2);
        QCOMPARE(showSource.count(), 2);
        // Stored before it is announced: the window reads the new value.
        QCOMPARE(storedAtSignal, (QList<int> { 1, 2 }));
    }

    void typeBoxesStoreOnlyTheCode()
    {
        writeSettings({});
        WTranslationPage page;
        QSignalSpy showSource(SubtitleOptionsNotifier::instance(), &SubtitleOptionsNotifier::showSourceChanged);
        QSignalSpy colours(SubtitleOptionsNotifier::instance(), &SubtitleOptionsNotifier::coloursChanged);
        QTest::mouseClick(child<QCheckBox>(page, "ck_tr_3"), Qt::LeftButton);
        QCOMPARE(stored("TransTT"), 3);
        QTest::mouseClick(child<QCheckBox>(page, "ck_tr_2"), Qt::LeftButton);
        QCOMPARE(stored("TransTT"), 2);
        QCOMPARE(checked(page), QStringList({ "ck_tr_2", "ck_sd_2" }));
        // Neither count can be negative, so a sum of 0 means that neither signal was sent.
        QCOMPARE(showSource.count() + colours.count(), 0);

        // Unchecking the checked box leaves the group empty and the code as it was.
        QTest::mouseClick(child<QCheckBox>(page, "ck_tr_2"), Qt::LeftButton);
        QCOMPARE(checked(page), QStringList({ "ck_sd_2" }));
        QCOMPARE(stored("TransTT"), 2);
        // A second page, built from the store while the first is still alive, shows type 2 again.
        // The empty group was therefore only a state of the first page and not a stored choice.
        WTranslationPage next;
        QCOMPARE(checked(next), QStringList({ "ck_tr_2", "ck_sd_2" }));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
VORNELLE_TEST_MAIN_GUI(TestTranslationPage)
#include "tst_translationpage.moc"
