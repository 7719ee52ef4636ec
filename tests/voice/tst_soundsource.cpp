// The sound source page with a device list of the test's own: filling and
// choosing, the test buttons, the level meter and hiding the page.

#include "testmain.h"

#include "systemconfig.h"
#include "testenvironment.h"
#include "wsoundline.h"
#include "wsoundsourcepage.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QtTest>

namespace {

// Device lists that are the same on every machine. One device in each direction has a description,
// and the rest have none, so both ways of naming an entry can be checked.
SoundDeviceSource fakeDevices()
{
    SoundDeviceSource source;
    source.inputDevices = [] { return QStringList { "mic_a", "mic_b", "mic_c" }; };
    source.outputDevices = [] { return QStringList { "out_a", "VoiceMeeter_Input", "out_c" }; };
    // No such devices exist: the captures fail to open and send no levels,
    // which leaves the levels to the test.
    source.findInputDevice = [](const QString &) { return QAudioDeviceInfo(); };
    source.findOutputDevice = [](const QString &) { return QAudioDeviceInfo(); };
    source.descriptions = [](bool input) {
        QMap<QString, QString> texts;
        if (input)
            texts.insert(QStringLiteral("mic_b"), QStringLiteral("Headset Microphone"));
        else
            texts.insert(QStringLiteral("VoiceMeeter_Input"),
                         QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)"));
        return texts;
    };
    return source;
}

// Looks at one pixel for each bar, at half height: bars are 14 px apart and the first starts at
// 12, so the samples are at x = 13, 27, 41 and so on. Only the exact lit green counts. The
// picture's pixels must match the widget's, which holds at a device pixel ratio of 1.
int litBars(WSoundLine *meter)
{
    const QImage image = meter->grab().toImage();
    int lit = 0;
    for (int i = 0; i < WSoundLine::barsFor(meter->width()); ++i) {
        if (image.pixelColor(12 + 14 * i + 1, meter->height() / 2) == QColor(0x00, 0xff, 0x00))
            ++lit;
    }
    return lit;
}

} // namespace

// Each test gets a new page, but the chosen device names live in the SystemConfig singleton and
// outlast it, so init() stores them again every time. Clicks open and close the tests, and levels
// are handed to the page's slots directly, since the captures have no device to read from. The
// page must then decide from the open state whether a level reaches its meter.
class TestSoundSource : public QObject
{
    Q_OBJECT

    std::unique_ptr<WSoundSourcePage> page;

    template <typename T>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }
    // Whether a test runs is kept in the button's "open" property. A property that was never set
    // gives an invalid QVariant, which reads as false.
    bool isOpen(const char *button) const { return child<QPushButton>(button)->property("open").toBool(); }

private slots:
    // An empty settings file in the test's own directory, so no stored device of the user gets in.
    // It is closed before init() opens it by name.
    void initTestCase()
    {
        QFile file(TestEnvironment::root() + QStringLiteral("/system.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(SystemConfig::instance()->init(file.fileName()));
    }

    // None of the three stored names is first in its list, so a page that simply left the first
    // entry selected would fail. The device source has to be set before show(), because showing is
    // what fills the lists.
    void init()
    {
        SystemConfig *config = SystemConfig::instance();
        config->setInputDeviceName(QStringLiteral("mic_b"));
        config->setLoopbackDeviceName(QStringLiteral("out_c"));
        config->setOutputDeviceName(QStringLiteral("VoiceMeeter_Input"));
        page = std::make_unique<WSoundSourcePage>();
        page->setDeviceSource(fakeDevices());
        page->resize(679, 400);
        page->show();
    }

    void cleanup() { page.reset(); }

    // Each entry holds the name as its data and the description as its text. mic_a has no
    // description and shows its name instead.
    void showFillsTheListsAndSelectsTheStoredNames()
    {
        auto *mic = child<QComboBox>("cbMic");
        QCOMPARE(mic->count(), 3);
        QCOMPARE(mic->currentData().toString(), QStringLiteral("mic_b"));
        // People see the description; the name stays what is stored.
        QCOMPARE(mic->currentText(), QStringLiteral("Headset Microphone"));
        QCOMPARE(mic->itemText(0), QStringLiteral("mic_a"));
        QCOMPARE(child<QComboBox>("cbSpeaker")->currentData().toString(), QStringLiteral("out_c"));
        QCOMPARE(child<QComboBox>("cbMonitor")->currentText(),
                 QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)"));
        QVERIFY(!isOpen("pbMic") && !isOpen("pbSpeaker") && !isOpen("pbMonitor"));
    }

    // The stored text may be a description in place of a name. It still finds its device, and the
    // selection made while filling does not rewrite the stored value. Hiding and showing again
    // makes the page read the changed setting.
    void aStoredDescriptionSelectsItsDevice()
    {
        page->hide();
        SystemConfig::instance()->setOutputDeviceName(QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)"));
        page->show();
        QCOMPARE(child<QComboBox>("cbMonitor")->currentData().toString(), QStringLiteral("VoiceMeeter_Input"));
        QCOMPARE(SystemConfig::instance()->getOutputDeviceName(),
                 QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)"));
    }

    // With no match the list falls back to entry 0, but that is not a choice by the user, so it
    // must not be stored: the device may be plugged in again.
    void aStoredNameThatIsGoneShowsTheFirstAndStaysStored()
    {
        page->hide();
        SystemConfig::instance()->setInputDeviceName(QStringLiteral("unplugged"));
        page->show();
        QCOMPARE(child<QComboBox>("cbMic")->currentIndex(), 0);
        QCOMPARE(SystemConfig::instance()->getInputDeviceName(), QStringLiteral("unplugged"));
    }

    // The rows follow 15 plus the level, never below 0: -5 gives 10 bars, -14 gives 1, and from
    // -15 down none is lit.
    void levelsLightTheMeterOfTheirTest_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("bars");
        QTest::newRow("full scale") << 0 << 15;
        QTest::newRow("-5 dB") << -5 << 10;
        QTest::newRow("-14 dB") << -14 << 1;
        QTest::newRow("-15 dB") << -15 << 0;
        QTest::newRow("silence at the floor") << -96 << 0;
    }

    // The meter wakes with the first level and not with the click. That also holds for the rows
    // with no bars: at -15 it is active with level 0. The speaker's meter must stay out of it.
    void levelsLightTheMeterOfTheirTest()
    {
        QFETCH(int, level);
        QFETCH(int, bars);
        QTest::mouseClick(child<QPushButton>("pbMic"), Qt::LeftButton);
        QVERIFY(isOpen("pbMic"));
        auto *meter = child<WSoundLine>("slMic");
        QVERIFY(!meter->isActive()); // the click alone starts nothing
        page->slot_micLevel(level);
        QVERIFY(meter->isActive());
        QCOMPARE(meter->level(), bars);
        QVERIFY(!child<WSoundLine>("slSpeaker")->isActive());
    }

    // The second click ends the test. The same level that lit the meter before is then ignored,
    // because the button is no longer open.
    void levelsAfterTheTestEndedLeaveTheMeterDark()
    {
        auto *button = child<QPushButton>("pbSpeaker");
        QTest::mouseClick(button, Qt::LeftButton);
        page->slot_speakerLevel(-3);
        QVERIFY(child<WSoundLine>("slSpeaker")->isActive());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!isOpen("pbSpeaker"));
        QVERIFY(!child<WSoundLine>("slSpeaker")->isActive());
        // A frame that was queued before the end arrives late.
        page->slot_speakerLevel(-3);
        QVERIFY(!child<WSoundLine>("slSpeaker")->isActive());
    }

    // Both tests run at once, and the three lists are changed in turn to see which test each one
    // ends. Every change must also be stored at once under the device's name, not its description.
    void choosingADeviceEndsOnlyItsOwnTest()
    {
        QTest::mouseClick(child<QPushButton>("pbMic"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("pbSpeaker"), Qt::LeftButton);
        page->slot_micLevel(-2);
        page->slot_speakerLevel(-2);

        child<QComboBox>("cbMonitor")->setCurrentIndex(0);
        QCOMPARE(SystemConfig::instance()->getOutputDeviceName(), QStringLiteral("out_a"));
        QVERIFY(isOpen("pbMic") && isOpen("pbSpeaker")); // the send device stops nothing

        // Index 2 is mic_c. The choice ends the microphone's test fully, with button, meter and
        // capture, while the speaker's goes on.
        child<QComboBox>("cbMic")->setCurrentIndex(2);
        QCOMPARE(SystemConfig::instance()->getInputDeviceName(), QStringLiteral("mic_c"));
        QVERIFY(!isOpen("pbMic"));
        QVERIFY(!child<WSoundLine>("slMic")->isActive());
        QVERIFY(!page->micCapture().isRunning());
        QVERIFY(isOpen("pbSpeaker"));
        QVERIFY(child<WSoundLine>("slSpeaker")->isActive());

        child<QComboBox>("cbSpeaker")->setCurrentIndex(0);
        QCOMPARE(SystemConfig::instance()->getLoopbackDeviceName(), QStringLiteral("out_a"));
        QVERIFY(!isOpen("pbSpeaker"));
        QVERIFY(!child<WSoundLine>("slSpeaker")->isActive());
    }

    // Hiding also empties the lists, which changes their selection. The stored names must survive
    // that, or the next show would have nothing to select; the second half shows that they do.
    void hidingEndsBothTestsAndKeepsTheNames()
    {
        QTest::mouseClick(child<QPushButton>("pbMic"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("pbSpeaker"), Qt::LeftButton);
        page->slot_micLevel(-1);
        page->slot_speakerLevel(-1);
        page->hide();
        QVERIFY(!isOpen("pbMic") && !isOpen("pbSpeaker"));
        QVERIFY(!child<WSoundLine>("slMic")->isActive() && !child<WSoundLine>("slSpeaker")->isActive());
        QCOMPARE(child<QComboBox>("cbMic")->count(), 0);
        QCOMPARE(SystemConfig::instance()->getInputDeviceName(), QStringLiteral("mic_b"));
        QCOMPARE(SystemConfig::instance()->getLoopbackDeviceName(), QStringLiteral("out_c"));

        page->show();
        QCOMPARE(child<QComboBox>("cbMic")->currentData().toString(), QStringLiteral("mic_b"));
        QCOMPARE(child<QComboBox>("cbSpeaker")->currentData().toString(), QStringLiteral("out_c"));
        QCOMPARE(child<QComboBox>("cbMonitor")->currentData().toString(), QStringLiteral("VoiceMeeter_Input"));
    }

    // This row has a button and a meter like the others, but no test behind them.
    void theSendDevicesButtonDoesNothing()
    {
        QTest::mouseClick(child<QPushButton>("pbMonitor"), Qt::LeftButton);
        QVERIFY(!isOpen("pbMonitor"));
        QVERIFY(!child<WSoundLine>("slMonitor")->isActive());
    }

    // The rows fit (width - 48) / 14, rounded down: 75 gives 27 / 14, so 1 bar, and 76 gives 28 /
    // 14, so 2. They stand on both sides of the steps at 62 and 76, where an error of one pixel
    // would show.
    void meterWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bars");
        QTest::newRow("61 px") << 61 << 0;
        QTest::newRow("62 px") << 62 << 1;
        QTest::newRow("75 px") << 75 << 1;
        QTest::newRow("76 px") << 76 << 2;
        QTest::newRow("100 px") << 100 << 3;
        QTest::newRow("300 px") << 300 << 18;
    }

    // The level is kept as given even where the meter has less room: at 100 px it stays 16 while
    // only 3 bars are lit. At 300 px there are 18 bars and the level is the limit, so 16 are lit.
    // The meter is never shown, as grab() also paints a hidden widget.
    void meterWidths()
    {
        QFETCH(int, width);
        QFETCH(int, bars);
        QCOMPARE(WSoundLine::barsFor(width), bars);
        WSoundLine meter;
        meter.resize(width, 32);
        meter.setLevel(16);
        QCOMPARE(meter.level(), 16);
        QCOMPARE(litBars(&meter), qMin(bars, 16));
        // Stopping has to clear the painted bars as well as the active state, so the picture is
        // taken again.
        meter.stop();
        QCOMPARE(litBars(&meter), 0);
        QVERIFY(!meter.isActive());
    }
};

// The captures load the sound system's plug-in, which may abort at exit.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestSoundSource)
#include "tst_soundsource.moc"
