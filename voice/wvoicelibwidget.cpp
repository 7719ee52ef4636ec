/*
 * Shows one library voice as a fixed-size card and turns its two buttons into signals or a
 * membership notice. setData fills the labels and keeps the voice's id and status, which the click
 * handlers read later. The playing state lives in the tick's QMovie alone: setPlaying changes it
 * and isPlaying reads it back.
 */
#include "wvoicelibwidget.h"

#include "ui_wvoicelibwidget.h"

#include "dialogstacking.h"
#include "kitstyle.h"
#include "voicetick.h"
#include "wconformdlg.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

WVoicelibWidget::WVoicelibWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WVoicelibWidgetClass>())
{
    // setupUi also connects the on_pb_..._clicked slots by name, so renaming a button or its slot
    // breaks the link without a compile error.
    ui->setupUi(this);
    setFixedSize(290, 153);
    ui->pb_add->setIcon(QIcon(QStringLiteral(":/Kestrin/icon/Setting/soundbot/btn_2.png")));
    KitStyle::setStyleProperty(ui->lb_1, "man", true);
    KitStyle::setStyleProperty(ui->pb_add, "add", true);
    m_tick = VoiceTick::create(this, 42, 122, &m_movie);
}

WVoicelibWidget::~WVoicelibWidget() = default;

void WVoicelibWidget::setData(const strc_SoundLib &voice)
{
    m_voiceLibId = voice.voiceLibId;
    m_voiceStatus = voice.voiceStatus;
    KitStyle::setStyleProperty(ui->lb_1, "man", voice.gender == 1);
    ui->lb_name->setText(voice.voiceName);
    ui->lb_content->setText(voice.description);
    ui->lb_num->setText(QString::number(voice.clonedByCount));
    const bool addable = voice.voiceStatus == 0;
    // Any status but 0 shows the service's own text without an icon. The button isn't disabled
    // here, so a click still reaches the switch in on_pb_add_clicked.
    ui->pb_add->setText(addable ? tr("Add to my Voice") : voice.voiceStatusDesc);
    ui->pb_add->setIcon(addable ? QIcon(QStringLiteral(":/Kestrin/icon/Setting/soundbot/btn_2.png")) : QIcon());
    ui->pb_add->setCursor(addable ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    KitStyle::setStyleProperty(ui->pb_add, "add", addable);
    // A card reused for another voice must not go on showing the old one's running tick.
    VoiceTick::showStill(m_movie);
}

void WVoicelibWidget::setPlaying(bool playing)
{
    if (playing)
        m_movie->start();
    else
        VoiceTick::showStill(m_movie);
}

bool WVoicelibWidget::isPlaying() const
{
    return m_movie->state() == QMovie::Running;
}

void WVoicelibWidget::on_pb_add_clicked()
{
    // Status 1 and 2 name the membership needed instead of emitting; another nonzero status, such
    // as 3, does nothing.
    switch (m_voiceStatus) {
    case 0:
        emit sig_addVoice(m_voiceLibId, ui->lb_name->text());
        break;
    case 1: {
        WConformDlg dialog;
        // The dialog has no parent, so this call is what ties it to the card's window.
        DialogStacking::placeAbove(&dialog, this);
        dialog.setMessage(QString(),
                          tr("Only available for Plus members,Come and upgrade the package experience function now"),
                          false);
        break;
    }
    case 2: {
        WConformDlg dialog;
        DialogStacking::placeAbove(&dialog, this);
        dialog.setMessage(QString(),
                          tr("Only available for Premium members,Come and upgrade the package experience function now"),
                          false);
        break;
    }
    default:
        break;
    }
}

void WVoicelibWidget::on_pb_sample_clicked()
{
    // The page asks for the sample's address: it keeps one request out at a time.
    emit sig_addVoice(m_voiceLibId, QStringLiteral("-1"));
}

void WVoicelibWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->lb_num->clear();
    }
    QWidget::changeEvent(event);
}
