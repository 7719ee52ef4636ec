#pragma once

#include "framelesswidget.h"

#include <memory>

namespace Ui {
class WEditVoiceDlgClass;
}

// The "Edit Voice" window: a new name and description for one of the user's
// voices. Not modal; a second Edit replaces what it shows.
class WEditVoiceDlg : public FrameLessWidget
{
    Q_OBJECT

public:
    explicit WEditVoiceDlg(QWidget *parent = nullptr);
    ~WEditVoiceDlg() override;

    void setVoice(int voiceId, const QString &name, const QString &desc);
    int voiceId() const { return m_voiceId; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_pb_sure_clicked();
    void on_pb_cancel_clicked();
    void on_btn_close_clicked();

private:
    std::unique_ptr<Ui::WEditVoiceDlgClass> ui;
    int m_voiceId = 0;
};
