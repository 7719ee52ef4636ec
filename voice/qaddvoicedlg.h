#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class QAddVoiceDlgClass;
}

// The modal "Add Voice To My Voice" dialog: the user names the copy of a
// library voice, can hear its sample first, and adds it.
class QAddVoiceDlg : public QDialog
{
    Q_OBJECT

public:
    explicit QAddVoiceDlg(QWidget *parent = nullptr);
    ~QAddVoiceDlg() override;

    // Proposes the name and runs the dialog modally.
    void setVoice(int voiceId, const QString &name);
    int voiceId() const { return m_voiceId; }

signals:
    // "Play voice preview": the page asks for the sample of the voice.
    void sig_preview(int voiceId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_pb_sure_clicked();
    void on_toolButton_clicked();
    void on_pb_cancel_clicked();
    void on_btn_close_clicked();

private:
    std::unique_ptr<Ui::QAddVoiceDlgClass> ui;
    int m_voiceId = 0;
};
