/*
 * Lets the user pick three sound devices and try two of them with a level meter. Showing the page
 * fills the combos from the device source and selects the names held in SystemConfig; a later
 * choice writes the name back and ends the test of that row. A test button toggles its capture,
 * whose levels come back through a queued slot to the meter. Whether a test is on is kept as a
 * property of its button, and m_filling keeps the page's own changes to the combos from being
 * taken for choices.
 */
#include "wsoundsourcepage.h"

#include "ui_wsoundsourcepage.h"

#include "kitstyle.h"
#include "systemconfig.h"

#include <QComboBox>
#include <QEvent>
#include <QListView>

namespace {

const char *const kOpen = "open";
// Levels at or above this many decibels below full scale light no bar.
constexpr int kMeterRange = 15;

// A button that never had the property set reads as not open, because an invalid QVariant converts
// to false.
bool isOpen(const QPushButton *button)
{
    return button->property(kOpen).toBool();
}

} // namespace

WSoundSourcePage::WSoundSourcePage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WSoundSourcePageClass>())
    , m_devices(SoundDeviceSource::system())
{
    ui->setupUi(this);
    // The combo takes ownership of the view it is given.
    for (QComboBox *combo : { ui->cbSpeaker, ui->cbMic, ui->cbMonitor })
        combo->setView(new QListView(combo));

    connect(ui->cbMic, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WSoundSourcePage::slot_micChanged);
    connect(ui->cbSpeaker, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WSoundSourcePage::slot_speakerChanged);
    connect(ui->cbMonitor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WSoundSourcePage::slot_monitorChanged);
    connect(ui->pbMic, &QPushButton::clicked, this, &WSoundSourcePage::slot_micTest);
    connect(ui->pbSpeaker, &QPushButton::clicked, this, &WSoundSourcePage::slot_speakerTest);
    // The captures emit from their own threads: these arrive queued.
    connect(&m_mic, &AudioCapture::volumeLevel, this, &WSoundSourcePage::slot_micLevel, Qt::QueuedConnection);
    connect(&m_loop, &AudioCapture::volumeLevel, this, &WSoundSourcePage::slot_speakerLevel, Qt::QueuedConnection);
    // The send device's row has no test: what it would play into is another
    // program's input.

    m_mic.init();
    m_loop.init();
    m_mic.EndMic();
    m_loop.EndMic();
    // Gives every button an explicit closed state from the start, including pbMonitor, which has
    // no test.
    for (QPushButton *button : { ui->pbMic, ui->pbSpeaker, ui->pbMonitor })
        setOpen(button, false);
}

WSoundSourcePage::~WSoundSourcePage()
{
    m_mic.release();
    m_loop.release();
}

void WSoundSourcePage::setDeviceSource(const SoundDeviceSource &source)
{
    // Lists already on screen stay as they are; the new source is first asked at the next show.
    m_devices = source;
}

void WSoundSourcePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fillCombos();
}

void WSoundSourcePage::hideEvent(QHideEvent *event)
{
    // Clearing a combo reports index -1. With the flag set the change slots return at once, so the
    // teardown here runs once and in this order.
    m_filling = true;
    endMicTest();
    endSpeakerTest();
    clearCombos();
    m_filling = false;
    QWidget::hideEvent(event);
}

void WSoundSourcePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void WSoundSourcePage::fillCombos()
{
    // The first item added to an empty combo becomes current and is reported as a change. Without
    // the flag, the slot would store that first device over the name the user had chosen.
    m_filling = true;
    SystemConfig *config = SystemConfig::instance();
    m_inputDevices = m_devices.inputDevices();
    fillCombo(ui->cbMic, m_inputDevices, m_devices.descriptions(true), config->getInputDeviceName());

    // One output list serves two combos: the speaker row selects by the loopback name, the monitor
    // row by the output name.
    m_outputDevices = m_devices.outputDevices();
    const QMap<QString, QString> outputTexts = m_devices.descriptions(false);
    fillCombo(ui->cbSpeaker, m_outputDevices, outputTexts, config->getLoopbackDeviceName());
    fillCombo(ui->cbMonitor, m_outputDevices, outputTexts, config->getOutputDeviceName());
    m_filling = false;
}

// Selects the stored device by exact name first and by description only as a fallback. With items
// "a" shown as "Line" and "b" shown as "Desk", a stored "b" or "Desk" both select index 1. When
// neither matches, the first item stays current, but the stored name is not changed.
void WSoundSourcePage::fillCombo(QComboBox *combo, const QStringList &devices, const QMap<QString, QString> &texts,
                                 const QString &stored)
{
    combo->clear();
    int byDescription = -1;
    bool byName = false;
    for (const QString &name : devices) {
        // People see the sound system's description; the name is what is stored.
        const QString text = texts.value(name, name);
        combo->addItem(text, name);
        if (name == stored) {
            combo->setCurrentIndex(combo->count() - 1);
            byName = true;
        } else if (text == stored) {
            // If several devices share the description, the last one wins.
            byDescription = combo->count() - 1;
        }
    }
    // A stored name may be what the user sees (the send device's default is
    // "VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)", the description the
    // sound system gives the device).
    if (!byName && byDescription >= 0)
        combo->setCurrentIndex(byDescription);
}

void WSoundSourcePage::clearCombos()
{
    ui->cbMic->clear();
    ui->cbSpeaker->clear();
    ui->cbMonitor->clear();
}

void WSoundSourcePage::slot_micChanged(int index)
{
    if (m_filling)
        return;
    // The item data is the device name; the visible text may be a description and is not what gets
    // stored. Index -1 gives an empty name, which never replaces the stored one.
    const QString name = index >= 0 ? ui->cbMic->itemData(index).toString() : QString();
    if (!name.isEmpty())
        SystemConfig::instance()->setInputDeviceName(name);
    // A running test still captures the previous device, so it ends here and the user starts it
    // again for the new one.
    endMicTest();
}

void WSoundSourcePage::slot_speakerChanged(int index)
{
    if (m_filling)
        return;
    const QString name = index >= 0 ? ui->cbSpeaker->itemData(index).toString() : QString();
    if (!name.isEmpty())
        SystemConfig::instance()->setLoopbackDeviceName(name);
    endSpeakerTest();
}

// Stores the name only: this row has no capture to end.
void WSoundSourcePage::slot_monitorChanged(int index)
{
    if (m_filling)
        return;
    const QString name = index >= 0 ? ui->cbMonitor->itemData(index).toString() : QString();
    if (!name.isEmpty())
        SystemConfig::instance()->setOutputDeviceName(name);
}

void WSoundSourcePage::slot_micTest()
{
    const bool open = isOpen(ui->pbMic);
    if (open) {
        ui->slMic->stop();
        m_mic.EndMic();
    } else {
        // The device comes from the stored name, not from the combo. The two can differ when the
        // stored device is absent and the combo shows its first item instead.
        m_mic.StartMic(m_devices.findInputDevice(SystemConfig::instance()->getInputDeviceName()));
    }
    setOpen(ui->pbMic, !open);
}

void WSoundSourcePage::slot_speakerTest()
{
    const bool open = isOpen(ui->pbSpeaker);
    if (open) {
        ui->slSpeaker->stop();
        m_loop.EndMic();
    } else {
        // The loopback capture listens to a playback device, hence the lookup among the outputs.
        m_loop.StartMic(m_devices.findOutputDevice(SystemConfig::instance()->getLoopbackDeviceName()));
    }
    setOpen(ui->pbSpeaker, !open);
}

void WSoundSourcePage::slot_micLevel(int level)
{
    // Frames queued before the test ended must not light the meter again.
    if (isOpen(ui->pbMic))
        ui->slMic->setLevel(barsForLevel(level));
}

void WSoundSourcePage::slot_speakerLevel(int level)
{
    if (isOpen(ui->pbSpeaker))
        ui->slSpeaker->setLevel(barsForLevel(level));
}

int WSoundSourcePage::barsForLevel(int level)
{
    // Level -5 lights 10 bars; -40 gives -25, which is raised to 0.
    return qMax(0, level + kMeterRange);
}

void WSoundSourcePage::setOpen(QPushButton *button, bool open)
{
    KitStyle::setStyleProperty(button, kOpen, open);
}

// May be called with no test on, as hiding the page does: the meter and the button are reset
// regardless, and EndMic runs only on a running capture.
void WSoundSourcePage::endMicTest()
{
    ui->slMic->stop();
    setOpen(ui->pbMic, false);
    if (m_mic.isRunning())
        m_mic.EndMic();
}

void WSoundSourcePage::endSpeakerTest()
{
    ui->slSpeaker->stop();
    setOpen(ui->pbSpeaker, false);
    if (m_loop.isRunning())
        m_loop.EndMic();
}
