/*
 * Declares the page together with the state its asynchronous replies depend on: the page in use,
 * the newest list request and the sample being played.
 */
#pragma once

#include "latestrequest.h"
#include "strc_myvoice.h"
#include "strc_pageinfo.h"
#include "voicesampleplayer.h"
#include "wmyvoicemodel.h"

#include <QVector>
#include <QWidget>

#include <memory>

class WEditVoiceDlg;

namespace Ui {
class WMyVoicePageClass;
}

// The "My Voice" tab: the user's own voices five at a time, each to play,
// edit or delete; an edit or delete reloads the same page.
class WMyVoicePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 5;

    explicit WMyVoicePage(QWidget *parent = nullptr);
    // Defined in the source file, because destroying the unique_ptr members needs the complete
    // types that are only forward-declared here.
    ~WMyVoicePage() override;

    void refresh();

    int currentPage() const { return m_currentPage; }
    const QVector<WMyVoiceModel *> &cards() const { return m_cards; }
    // The card marked by the last press, which may still be waiting for its address; null when
    // none is marked.
    WMyVoiceModel *playingCard() const { return m_sample.playingCard(); }
    WEditVoiceDlg *editDialog() const { return m_editDlg.get(); }

public slots:
    void slot_myVoiceListReplay(bool success, int code, strc_PageInfo page_info, QVector<strc_MyVoice> voice_list);
    void slot_commonReplay(int type, bool success, QString msg);
    void slot_pageChange(int index);
    void slot_editMyVoice(int voiceId, QString name, QString desc);
    void slot_playVoice(int voiceId);
    void slot_playStop();

protected:
    void changeEvent(QEvent *event) override;

private:
    void requestPage(int page);

    std::unique_ptr<Ui::WMyVoicePageClass> ui;
    // Counted from 1 and taken from successful list replies, not from requests.
    int m_currentPage = 1;
    int m_pageCount = 0;
    int m_total = 0;
    // Filled in the constructor and constant in size; the widget tree owns the cards.
    QVector<WMyVoiceModel *> m_cards;
    std::unique_ptr<WEditVoiceDlg> m_editDlg;
    // True selects the user's own voices, matching the Replay_MyVoiceUrl replies the page handles.
    VoiceSamplePlayer<WMyVoiceModel> m_sample { true };
    LatestRequest m_listRequest;
};
