#pragma once

#include "audioinput.h"
#include "audioloop.h"
#include "sounddevicesource.h"

#include <QAudioDeviceInfo>
#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;
class WSoundLine;

namespace Ui {
class WSoundSourcePageClass;
}

// The "Sound Source" tab: the microphone, the playback device captured as
// system sound and the device AI Talk plays into, chosen from the sound
// system's devices and kept in the settings' in-memory names; the first two
// can be tested with a level meter. The lists are read afresh on every show;
// hiding the page ends the tests.
class WSoundSourcePage : public QWidget
{
    Q_OBJECT

public:
    explicit WSoundSourcePage(QWidget *parent = nullptr);
    ~WSoundSourcePage() override;

    // Where the device lists come from; the sound system unless a test says otherwise.
    void setDeviceSource(const SoundDeviceSource &source);

    AudioInput &micCapture() { return m_mic; }
    AudioLoop &loopbackCapture() { return m_loop; }

public slots:
    // The level of a captured frame in decibels below full scale.
    void slot_micLevel(int level);
    void slot_speakerLevel(int level);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slot_micChanged(int index);
    void slot_speakerChanged(int index);
    void slot_monitorChanged(int index);
    void slot_micTest();
    void slot_speakerTest();

private:
    void fillCombos();
    void clearCombos();
    void fillCombo(QComboBox *combo, const QStringList &devices, const QMap<QString, QString> &texts,
                   const QString &stored);
    void setOpen(QPushButton *button, bool open);
    void endMicTest();
    void endSpeakerTest();
    // Meter bars for a level: 0 dB lights 15, -15 dB and below none.
    static int barsForLevel(int level);

    std::unique_ptr<Ui::WSoundSourcePageClass> ui;
    bool m_filling = false;
    AudioInput m_mic;
    AudioLoop m_loop;
    QStringList m_inputDevices;
    QStringList m_outputDevices;
    SoundDeviceSource m_devices;
};
