#pragma once

#include "strc_myvoice.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMovie;

namespace Ui {
class WMyVoiceModelClass;
}

// One of the user's own voices: name, description, Use (plays it with a tick
// animation), Edit and delete.
class WMyVoiceModel : public QWidget
{
    Q_OBJECT

public:
    explicit WMyVoiceModel(QWidget *parent = nullptr);
    ~WMyVoiceModel() override;

    void setData(const strc_MyVoice &voice);
    void setPlaying(bool playing);
    bool isPlaying() const;
    int voiceId() const { return m_voiceId; }

signals:
    void sig_editMyVoice(int voiceId, QString name, QString desc);
    void sig_playVoice(int voiceId);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_del_btn_clicked();
    void on_pb_edit_clicked();
    void on_pb_use_clicked();

private:
    std::unique_ptr<Ui::WMyVoiceModelClass> ui;
    int m_voiceId = 0;
    QLabel *m_tick = nullptr;
    QMovie *m_movie = nullptr;
};
