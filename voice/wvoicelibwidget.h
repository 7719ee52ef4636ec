#pragma once

#include "strc_soundlib.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMovie;

namespace Ui {
class WVoicelibWidgetClass;
}

// One voice of the library: gender, name, clone count and description, a
// Sample button with a tick animation while its sample plays, and "Add to my
// Voice" (or the membership the voice needs).
class WVoicelibWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WVoicelibWidget(QWidget *parent = nullptr);
    ~WVoicelibWidget() override;

    void setData(const strc_SoundLib &voice);
    void setPlaying(bool playing);
    bool isPlaying() const;

    int voiceLibId() const { return m_voiceLibId; }
    int voiceStatus() const { return m_voiceStatus; }

signals:
    // With the voice's name: the add dialog is wanted. With "-1": its sample.
    void sig_addVoice(int voiceId, QString name);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_pb_add_clicked();
    void on_pb_sample_clicked();

private:
    std::unique_ptr<Ui::WVoicelibWidgetClass> ui;
    int m_voiceLibId = 0;
    int m_voiceStatus = 0;
    QLabel *m_tick = nullptr;
    QMovie *m_movie = nullptr;
};
