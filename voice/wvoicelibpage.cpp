/*
 * Shows the voice library as a paged grid of cards narrowed by four filter combos. The first
 * refresh asks for the filter lists; their reply fills the label and language combos, connects the
 * filters and requests the voices. Later refreshes, filter changes and page changes go straight to
 * requestList, which tags each request with a serial so that only the latest reply reaches the
 * cards. Replies arrive as signals of the shared SettingInterfaceBussiness, with data and status
 * messages on separate signals. Sample playback from the cards and the add dialog goes through
 * m_sample.
 */
#include "wvoicelibpage.h"

#include "ui_wvoicelibpage.h"

#include "navigator.h"
#include "qaddvoicedlg.h"
#include "qaudioplayer.h"
#include "replay_type.h"
#include "settinginterfacebussiness.h"
#include "wtip.h"
#include "wvoicelibwidget.h"

#include <QEvent>
#include <QListView>

namespace {

// Cleared by the first refresh of any library page in the process.
bool s_firstRefresh = true;

} // namespace

WVoiceLibPage::WVoiceLibPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WVoiceLibPageClass>())
    , m_addDlg(std::make_unique<QAddVoiceDlg>())
{
    // The add dialog has no parent widget; the unique_ptr owns it and deletes it with the page.
    ui->setupUi(this);
    m_addDlg->hide();

    // The cards are created once and reused for every page of results. Two go in a row: k = 3
    // lands in row 1, column 1.
    for (int k = 0; k < kPageSize; ++k) {
        auto *card = new WVoicelibWidget(ui->frame_2);
        card->setObjectName(QStringLiteral("voiceCard%1").arg(k));
        QSizePolicy policy = card->sizePolicy();
        // A hidden card keeps its place, so a short last page does not make the remaining cards
        // move or stretch.
        policy.setRetainSizeWhenHidden(true);
        card->setSizePolicy(policy);
        ui->gridLayout->addWidget(card, k / 2, k % 2);
        m_cards.append(card);
        connect(card, &WVoicelibWidget::sig_addVoice, this, &WVoiceLibPage::slot_addVoice);
    }

    fillFixedCombos();
    for (QComboBox *combo : { ui->comboBox_lan, ui->comboBox_gender, ui->comboBox_label, ui->comboBox_source })
        combo->setView(new QListView(combo));

    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    connect(api, &SettingInterfaceBussiness::sig_common_replay, this, &WVoiceLibPage::slot_common_replay);
    connect(api, &SettingInterfaceBussiness::sig_soundFilterReplay, this, &WVoiceLibPage::slot_soundFilterReplay);
    connect(api, &SettingInterfaceBussiness::sig_soundLibReplay, this,
            [this](bool ok, int code, strc_PageInfo page, QVector<strc_SoundLib> rows) {
                // When the user changes page twice quickly, the reply to the first request may
                // come late; its serial is no longer the latest and it is dropped.
                if (m_listRequest.isLatest(page.serial))
                    slot_soundLibReplay(ok, code, page, rows);
            });
    connect(ui->widget, &WPageCtlWidget::sig_changePage, this, &WVoiceLibPage::slot_page_change);
    connect(QAudioPlayer::instance(), &QAudioPlayer::sig_playStop, this, &WVoiceLibPage::slot_playStop);
    // The dialog has no card to show the playing state on, hence the null card.
    connect(m_addDlg.get(), &QAddVoiceDlg::sig_preview, this,
            [this](int voiceId) { m_sample.press(nullptr, voiceId); });
    // The filter combos stay unconnected until the first filter reply.
}

WVoiceLibPage::~WVoiceLibPage() = default;

// Makes the next refresh ask for the filter lists again before any voices.
void WVoiceLibPage::resetFirstRefresh()
{
    s_firstRefresh = true;
}

// The position of an entry is the code sent to the server: 0, the caption, means no filter, and 1
// and 2 are the choices. Reordering the entries would change what is requested.
void WVoiceLibPage::fillFixedCombos()
{
    ui->comboBox_gender->clear();
    ui->comboBox_gender->addItems({ tr("gender"), tr("man"), tr("woman") });
    ui->comboBox_source->clear();
    ui->comboBox_source->addItems({ tr("source"), tr("QuenmiraAI"), tr("User") });
}

void WVoiceLibPage::refresh()
{
    if (s_firstRefresh) {
        s_firstRefresh = false;
        // No voices are requested here: slot_soundFilterReplay does that once the filters are in
        // place.
        SettingInterfaceBussiness::instance()->getFilterListReq();
        return;
    }
    requestList(m_page);
}

void WVoiceLibPage::requestList(int page)
{
    // m_page is left alone: it changes only when a successful reply names its page, so a failed
    // request does not move the page used by later reloads.
    SettingInterfaceBussiness::instance()->getSoundLIbReq(page, kPageSize, m_soundType, m_listRequest.next());
}

void WVoiceLibPage::setFilterConnected(bool connected)
{
    m_filterConnected = connected;
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    if (connected) {
        // UniqueConnection keeps a repeated call from running a slot twice per change. It works
        // only with member functions, so these slots cannot become lambdas.
        connect(ui->comboBox_gender, indexChanged, this, &WVoiceLibPage::slot_comboxIndexChange, Qt::UniqueConnection);
        connect(ui->comboBox_source, indexChanged, this, &WVoiceLibPage::slot_comboxIndexChange, Qt::UniqueConnection);
        connect(ui->comboBox_label, &QComboBox::currentTextChanged, this, &WVoiceLibPage::slot_comboxTextChange,
                Qt::UniqueConnection);
        connect(ui->comboBox_lan, &QComboBox::currentTextChanged, this, &WVoiceLibPage::slot_comboxTextChange,
                Qt::UniqueConnection);
    } else {
        disconnect(ui->comboBox_gender, indexChanged, this, &WVoiceLibPage::slot_comboxIndexChange);
        disconnect(ui->comboBox_source, indexChanged, this, &WVoiceLibPage::slot_comboxIndexChange);
        disconnect(ui->comboBox_label, &QComboBox::currentTextChanged, this, &WVoiceLibPage::slot_comboxTextChange);
        disconnect(ui->comboBox_lan, &QComboBox::currentTextChanged, this, &WVoiceLibPage::slot_comboxTextChange);
    }
}

void WVoiceLibPage::slot_comboxIndexChange(int index)
{
    // A combo being emptied reports -1: that is no choice, not a value to send.
    const int value = qMax(0, index);
    // Both combos share this slot, so it depends on sender(); a direct call would be taken as a
    // change of source.
    if (sender() == ui->comboBox_gender)
        m_soundType.gender = value;
    else
        m_soundType.source = value;
    // A new filter changes the set of results, and the page in use may not exist in it, so the
    // list starts again at page 1.
    requestList(1);
}

void WVoiceLibPage::slot_comboxTextChange(QString index)
{
    if (sender() == ui->comboBox_label)
        m_soundType.label = m_labelMap.value(index, 0);
    else
        m_soundType.language = m_languageMap.value(index, 0);
    requestList(1);
}

void WVoiceLibPage::slot_page_change(int index)
{
    requestList(index);
}

void WVoiceLibPage::slot_soundFilterReplay(bool success, int, QString, QVector<strc_SoundFilter> filter_list)
{
    if (!success)
        return;
    // Clearing and filling the combos would otherwise run the filter slots, and each would request
    // page 1. They are connected again once both lists are complete, followed by a single request.
    setFilterConnected(false);
    m_labelMap.clear();
    m_languageMap.clear();
    QStringList labels { tr("label") };
    QStringList languages { tr("language") };
    m_labelMap.insert(labels.first(), 0);
    m_languageMap.insert(languages.first(), 0);
    for (const strc_SoundFilter &value : filter_list) {
        // Labels and languages arrive mixed in one list; the flag decides which combo and which
        // map an entry belongs to.
        if (value.isLabel) {
            labels << value.value;
            m_labelMap.insert(value.value, value.id);
        } else {
            languages << value.value;
            m_languageMap.insert(value.value, value.id);
        }
    }
    ui->comboBox_label->clear();
    ui->comboBox_label->addItems(labels);
    ui->comboBox_lan->clear();
    ui->comboBox_lan->addItems(languages);
    setFilterConnected(true);
    requestList(m_page);
}

void WVoiceLibPage::slot_soundLibReplay(bool success, int, strc_PageInfo page_info, QVector<strc_SoundLib> filter_list)
{
    if (!success)
        return;
    ui->widget->setPageInfo(page_info.pages, page_info.total, page_info.current);
    for (int k = 0; k < m_cards.size(); ++k) {
        WVoicelibWidget *card = m_cards.at(k);
        // With 3 rows, cards 0 to 2 are filled and the rest hidden. Rows beyond the number of
        // cards are not shown.
        if (k < filter_list.size()) {
            card->setData(filter_list.at(k));
            card->show();
        } else {
            card->hide();
        }
    }
    // A reply without a page number keeps the one in use.
    if (page_info.current >= 1)
        m_page = page_info.current;
}

void WVoiceLibPage::slot_addVoice(int voiceID, QString name)
{
    // The name "-1" is a marker, not a name: the card asks to play its sample. The sender is
    // passed along so that playback is tied to that card.
    if (name == QLatin1String("-1")) {
        m_sample.press(qobject_cast<WVoicelibWidget *>(sender()), voiceID);
        return;
    }
    m_addDlg->setVoice(voiceID, name);
}

void WVoiceLibPage::slot_common_replay(int type, bool success, QString msg)
{
    switch (type) {
    // Only failures matter here; successful filters and voices are handled by their own reply
    // slots.
    case Replay_SoundFilters:
    case Replay_SoundLibrary:
        if (!success)
            WTip::showMessage(this, msg);
        break;
    case Replay_AddVoice:
        // Shown for success and failure alike. After a success the translation speakers are
        // refreshed too, and the current page is loaded again rather than page 1.
        WTip::showMessage(this, msg);
        if (success) {
            Navigator::instance()->refreshTranslationSpeakers();
            requestList(m_page);
        }
        break;
    case Replay_LibraryVoiceUrl:
        // onAddress returns a text only when there is something to report; otherwise no tip
        // appears.
        if (const std::optional<QString> problem = m_sample.onAddress(success, msg, tr("url is empty")))
            WTip::showMessage(this, *problem);
        break;
    default:
        break;
    }
}

void WVoiceLibPage::slot_playStop()
{
    m_sample.stopped();
}

void WVoiceLibPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Still connected: refilling resets gender and source, clearing
        // resets label and language, each asking for page 1.
        fillFixedCombos();
        ui->comboBox_lan->clear();
        ui->comboBox_label->clear();
        // The reply refills label and language with captions in the new language and requests the
        // list once more. The requests made by the resets above get older serials, so their
        // replies are dropped.
        SettingInterfaceBussiness::instance()->getFilterListReq();
    }
    QWidget::changeEvent(event);
}
