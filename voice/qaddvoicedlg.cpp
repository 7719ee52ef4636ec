/*
 * Lets the user name a voice and sends the add request for it. setVoice() fills the dialog and
 * blocks in its own event loop until one of the buttons closes it. The confirm button sends the
 * request before closing, while the preview button emits a signal and leaves the dialog open.
 */
#include "qaddvoicedlg.h"

#include "ui_qaddvoicedlg.h"

#include "settinginterfacebussiness.h"
#include "voicedialogpaint.h"
#include "wtip.h"

#include <QEvent>
#include <QPainter>

QAddVoiceDlg::QAddVoiceDlg(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::QAddVoiceDlgClass>())
{
    ui->setupUi(this);
    setFixedSize(472, 317);
    setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window is frameless, so the corners outside the rounded panel have to stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    ui->toolButton->setIcon(QIcon(QStringLiteral(":/Kestrin/icon/Setting/soundbot/add_voice.png")));
}

QAddVoiceDlg::~QAddVoiceDlg() = default;

void QAddVoiceDlg::setVoice(int voiceId, const QString &name)
{
    m_voiceId = voiceId;
    ui->lineEdit->setText(name);
    // Returns once the dialog is closed. The result is not passed on, so confirming and cancelling
    // look the same to the caller.
    exec();
}

void QAddVoiceDlg::on_pb_sure_clicked()
{
    const QString name = ui->lineEdit->text();
    // An empty name sends nothing and keeps the dialog open for another try.
    if (name.isEmpty()) {
        WTip::showMessage(this, tr("Please enter a name for the voice"));
        return;
    }
    // Direct: the outcome has reached the page when this returns.
    SettingInterfaceBussiness::instance()->addVoiceReq(m_voiceId, name);
    close();
}

void QAddVoiceDlg::on_toolButton_clicked()
{
    emit sig_preview(m_voiceId);
}

void QAddVoiceDlg::on_pb_cancel_clicked()
{
    close();
}

void QAddVoiceDlg::on_btn_close_clicked()
{
    close();
}

void QAddVoiceDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(8, 8, width() - 10, height() - 10), 8, 8);
    // The rings come after the panel because activeRings() replaces the pen and brush set above.
    if (isActiveWindow())
        VoiceDialogPaint::activeRings(painter, rect());
}

void QAddVoiceDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
