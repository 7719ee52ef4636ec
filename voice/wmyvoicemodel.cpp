/*
 * Shows one voice as a card and turns its buttons into requests. Deleting goes straight to the API
 * layer, while editing and playing are signalled to the page. The page reuses a card for other
 * voices through setData() and drives its animation through setPlaying().
 */
#include "wmyvoicemodel.h"

#include "ui_wmyvoicemodel.h"

#include "kitstyle.h"
#include "settinginterfacebussiness.h"
#include "voicetick.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

WMyVoiceModel::WMyVoiceModel(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WMyVoiceModelClass>())
{
    ui->setupUi(this);
    setFixedSize(290, 153);
    ui->pb_edit->setIcon(QIcon(QStringLiteral(":/Kestrin/icon/Setting/soundbot/edit.png")));
    KitStyle::setStyleProperty(ui->lb_1, "man", true);
    // The movie belongs to the label and the label to this card, so both go with it and need no
    // delete.
    m_tick = VoiceTick::create(this, 50, 122, &m_movie);
}

WMyVoiceModel::~WMyVoiceModel() = default;

void WMyVoiceModel::setData(const strc_MyVoice &voice)
{
    ui->label_name->setText(voice.voiceName);
    ui->lb_content->setText(voice.description);
    m_voiceId = voice.voiceId;
    // A gender of 1 sets the property; any other value clears it.
    KitStyle::setStyleProperty(ui->lb_1, "man", voice.gender == 1);
    // The card may have been playing for the voice it showed before.
    VoiceTick::showStill(m_movie);
}

void WMyVoiceModel::setPlaying(bool playing)
{
    if (playing)
        m_movie->start();
    else
        VoiceTick::showStill(m_movie);
}

// Read from the movie itself, so there is no separate flag to keep in step.
bool WMyVoiceModel::isPlaying() const
{
    return m_movie->state() == QMovie::Running;
}

void WMyVoiceModel::on_del_btn_clicked()
{
    SettingInterfaceBussiness::instance()->delVoiceReq(m_voiceId);
}

void WMyVoiceModel::on_pb_edit_clicked()
{
    // The texts come from the labels, so the editor starts with what the card shows.
    emit sig_editMyVoice(m_voiceId, ui->label_name->text(), ui->lb_content->text());
}

void WMyVoiceModel::on_pb_use_clicked()
{
    // The page asks for the address: it keeps one request out at a time.
    emit sig_playVoice(m_voiceId);
}

void WMyVoiceModel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
