/*
 * Pages through the user's voices and connects their cards to the API layer, the edit window and
 * the player. requestPage() sends a numbered request, and the reply to the newest one fills the
 * cards. Results of edits, deletions and sample addresses arrive together in slot_commonReplay(),
 * which reloads the page, shows a message or hands the address to m_sample. The cards are created
 * once and then refilled or hidden.
 */
#include "wmyvoicepage.h"

#include "ui_wmyvoicepage.h"

#include "qaudioplayer.h"
#include "replay_type.h"
#include "settinginterfacebussiness.h"
#include "weditvoicedlg.h"
#include "wmyvoicemodel.h"
#include "wtip.h"

#include <QEvent>

WMyVoicePage::WMyVoicePage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WMyVoicePageClass>())
{
    ui->setupUi(this);
    // Five cards in a grid of three rows and two columns; the last cell stays empty.
    for (int k = 0; k < kPageSize; ++k) {
        auto *card = new WMyVoiceModel(ui->frame_2);
        card->setObjectName(QStringLiteral("myVoiceCard%1").arg(k));
        QSizePolicy policy = card->sizePolicy();
        // A hidden card keeps its cell, so the others do not move on a page with fewer than five
        // voices.
        policy.setRetainSizeWhenHidden(true);
        card->setSizePolicy(policy);
        ui->gridLayout->addWidget(card, k / 2, k % 2);
        m_cards.append(card);
        connect(card, &WMyVoiceModel::sig_editMyVoice, this, &WMyVoicePage::slot_editMyVoice);
        connect(card, &WMyVoiceModel::sig_playVoice, this, &WMyVoicePage::slot_playVoice);
    }

    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    connect(api, &SettingInterfaceBussiness::sig_common_replay, this, &WMyVoicePage::slot_commonReplay);
    connect(api, &SettingInterfaceBussiness::sig_myVoiceListReplay, this,
            [this](bool ok, int code, strc_PageInfo page, QVector<strc_MyVoice> rows) {
                // Replies can overtake each other when pages are changed quickly. One whose serial
                // is not the newest is dropped, or it would put an older page back.
                if (m_listRequest.isLatest(page.serial))
                    slot_myVoiceListReplay(ok, code, page, rows);
            });
    connect(ui->widget, &WPageCtlWidget::sig_changePage, this, &WMyVoicePage::slot_pageChange);
    connect(QAudioPlayer::instance(), &QAudioPlayer::sig_playStop, this, &WMyVoicePage::slot_playStop);

    // The window has no parent, so the unique_ptr is its sole owner.
    m_editDlg = std::make_unique<WEditVoiceDlg>();
    m_editDlg->hide();
}

WMyVoicePage::~WMyVoicePage() = default;

void WMyVoicePage::refresh()
{
    requestPage(m_currentPage);
}

void WMyVoicePage::requestPage(int page)
{
    // Each call takes a new serial, which makes the replies to earlier requests stale.
    SettingInterfaceBussiness::instance()->getVoiceListReq(page, kPageSize, m_listRequest.next());
}

void WMyVoicePage::slot_myVoiceListReplay(bool success, int, strc_PageInfo page_info, QVector<strc_MyVoice> voice_list)
{
    // The rows shown stay as they are; the message for a failed list comes through
    // slot_commonReplay().
    if (!success)
        return;
    m_pageCount = page_info.pages;
    // A reply without a page number keeps the one in use.
    if (page_info.current >= 1)
        m_currentPage = page_info.current;
    m_total = page_info.total;
    for (int k = 0; k < m_cards.size(); ++k) {
        WMyVoiceModel *card = m_cards.at(k);
        // With two voices in the reply, cards 0 and 1 are filled and cards 2 to 4 hidden.
        if (k < voice_list.size()) {
            card->setData(voice_list.at(k));
            card->show();
        } else {
            card->hide();
        }
    }
    ui->widget->setPageInfo(page_info.pages, page_info.total, page_info.current);
}

void WMyVoicePage::slot_commonReplay(int type, bool success, QString msg)
{
    switch (type) {
    case Replay_EditVoice:
    case Replay_DeleteVoice:
        // An edit or deletion changes no card directly; the new state comes with the reloaded
        // list.
        if (success)
            refresh();
        else
            WTip::showMessage(this, msg);
        break;
    case Replay_MyVoices:
        if (!success)
            WTip::showMessage(this, msg);
        break;
    // On success msg holds the sample's address, otherwise the service's error text. A reply to a
    // replaced press gives no problem and shows nothing.
    case Replay_MyVoiceUrl:
        if (const std::optional<QString> problem = m_sample.onAddress(success, msg, tr("Address is empty")))
            WTip::showMessage(this, *problem);
        break;
    default:
        break;
    }
}

void WMyVoicePage::slot_pageChange(int index)
{
    // m_currentPage is not set here. It moves when the reply arrives, so after a failed request
    // refresh() still loads the page on screen.
    requestPage(index);
}

void WMyVoicePage::slot_editMyVoice(int voiceId, QString name, QString desc)
{
    m_editDlg->setVoice(voiceId, name, desc);
}

void WMyVoicePage::slot_playVoice(int voiceId)
{
    // sender() is the card when its signal calls this slot. In a plain call it gives null, and the
    // sample would play without a card marked.
    m_sample.press(qobject_cast<WMyVoiceModel *>(sender()), voiceId);
}

void WMyVoicePage::slot_playStop()
{
    // The player reports the stop without naming a voice, so the marked card is the one reset.
    m_sample.stopped();
}

void WMyVoicePage::changeEvent(QEvent *event)
{
    // The cards put their placeholders back themselves; the list comes with
    // the next selection of the tab.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
