/*
 * Shows two cards whose highlight follows two switches in SystemConfig, and reports a click on
 * either card's link through one signal. The switches are read at construction and whenever a
 * caller runs refresh, so a change made elsewhere appears only after the next refresh. The two
 * long texts are set in code and therefore set again on a language change.
 */
#include "wrobotpage.h"

#include "systemconfig.h"
#include "ui_wrobotpage.h"

#include <QEvent>
#include <QStyle>

WRobotPage::WRobotPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WRobotPageClass>())
{
    ui->setupUi(this);
    // These stay in the form but out of sight; refresh still sets the check state of the two lock
    // buttons.
    for (QWidget *unused : { static_cast<QWidget *>(ui->lb_aced), static_cast<QWidget *>(ui->lb_sound_act),
                             static_cast<QWidget *>(ui->pb_robot_lock), static_cast<QWidget *>(ui->pb_sound_lock),
                             static_cast<QWidget *>(ui->label_5), static_cast<QWidget *>(ui->label_10) })
        unused->hide();
    connect(ui->pushButton_robot, &QPushButton::clicked, this, &WRobotPage::on_pb_robot_setting_clicked);
    connect(ui->pushButton__set, &QPushButton::clicked, this, &WRobotPage::on_pb_sound_set_clicked);
    retranslate();
    refresh();
}

WRobotPage::~WRobotPage() = default;

void WRobotPage::refresh()
{
    SystemConfig *config = SystemConfig::instance();
    m_chatOn = config->getRobotBot();
    m_soundOn = config->getSoundBot();
    ui->pb_robot_lock->setChecked(m_chatOn);
    ui->pb_sound_lock->setChecked(m_soundOn);
    const struct
    {
        QWidget *frame;
        bool on;
    } cards[] = { { ui->frame_chat, m_chatOn }, { ui->frame_sound, m_soundOn } };
    for (const auto &card : cards) {
        // A style sheet does not look at a dynamic property again when it changes. Without
        // unpolish and polish the frame would keep its old look.
        card.frame->setProperty("is_sel", card.on);
        card.frame->style()->unpolish(card.frame);
        card.frame->style()->polish(card.frame);
    }
}

void WRobotPage::on_pb_robot_setting_clicked()
{
    emit sig_robot_clicked(true);
}

void WRobotPage::on_pb_sound_set_clicked()
{
    emit sig_robot_clicked(false);
}

void WRobotPage::retranslate()
{
    ui->lb_robot_name->setText(
        tr("Integrate a variety of the latest and best large language models to achieve dialogue, question "
           "answering, copy generation and so on. The most efficient tool and encyclopedia assistant!"));
    ui->lb_sound_tip->setText(tr("Support more than a dozen commonly used languages real-time translation, speech "
                                 "synthesis. Talk to the world in your own language!"));
}

void WRobotPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi writes the form's own texts, so retranslate runs second to have the last
        // word on the two labels.
        ui->retranslateUi(this);
        retranslate();
    }
    QWidget::changeEvent(event);
}
