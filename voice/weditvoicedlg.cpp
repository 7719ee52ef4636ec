/*
 * Edits the name and description of one voice in a window that does not block its caller.
 * setVoice() loads the fields and shows the window, and the confirm button sends the edit for the
 * stored id. The other two buttons close it without sending anything.
 */
#include "weditvoicedlg.h"

#include "ui_weditvoicedlg.h"

#include "settinginterfacebussiness.h"
#include "voicedialogpaint.h"
#include "wtip.h"

#include <QEvent>
#include <QPainter>

WEditVoiceDlg::WEditVoiceDlg(QWidget *parent)
    : FrameLessWidget(parent)
    , ui(std::make_unique<Ui::WEditVoiceDlgClass>())
{
    ui->setupUi(this);
    setFixedSize(472, 317);
    setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Dragged anywhere, never resized.
    setOptions(true, 0, false);
}

WEditVoiceDlg::~WEditVoiceDlg() = default;

void WEditVoiceDlg::setVoice(int voiceId, const QString &name, const QString &desc)
{
    // The id and both texts change together, so confirming edits the voice shown last. Unsaved
    // text from an earlier call is lost.
    m_voiceId = voiceId;
    ui->lineEdit->setText(name);
    ui->lineEdit_2->setText(desc);
    show();
    // The window may already be open behind others, where show() alone would not bring it forward.
    raise();
}

void WEditVoiceDlg::on_pb_sure_clicked()
{
    const QString name = ui->lineEdit->text();
    if (name.isEmpty()) {
        // Saying nothing here would look as if the button did not work.
        WTip::showMessage(this, tr("Please enter a name for the voice"));
        // Nothing was sent, and the window stays open with the description as typed.
        return;
    }
    // Direct: the page has asked for its reload when this returns.
    SettingInterfaceBussiness::instance()->editMyVoice(m_voiceId, name, ui->lineEdit_2->text());
    close();
}

void WEditVoiceDlg::on_pb_cancel_clicked()
{
    close();
}

void WEditVoiceDlg::on_btn_close_clicked()
{
    close();
}

void WEditVoiceDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isActiveWindow())
        VoiceDialogPaint::activeRings(painter, rect());
    // Pen and brush must be set after the rings: activeRings() leaves an outline pen and no brush,
    // which would draw the panel unfilled.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(8, 8, width() - 12, height() - 12), 12, 12);
}

void WEditVoiceDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    FrameLessWidget::changeEvent(event);
}
