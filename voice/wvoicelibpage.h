#pragma once

#include "latestrequest.h"
#include "strc_pageinfo.h"
#include "strc_soundfilter.h"
#include "strc_soundlib.h"
#include "strc_soundtype.h"
#include "voicesampleplayer.h"
#include "wvoicelibwidget.h"

#include <QMap>
#include <QVector>
#include <QWidget>

#include <memory>

class QAddVoiceDlg;

namespace Ui {
class WVoiceLibPageClass;
}

// The "Voice Library" tab: the service's voices six at a time, narrowed by
// language, gender, label and source, with samples and "Add to my Voice".
class WVoiceLibPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 6;

    explicit WVoiceLibPage(QWidget *parent = nullptr);
    ~WVoiceLibPage() override;

    // Every selection of the tab. Only the first in the process asks for the
    // filter values (its reply asks for the list); later ones ask for the list.
    void refresh();
    void setFilterConnected(bool connected);

    // Tests: the next refresh counts as the first in the process.
    static void resetFirstRefresh();

    strc_SoundType filter() const { return m_soundType; }
    int pageNumber() const { return m_page; }
    const QVector<WVoicelibWidget *> &cards() const { return m_cards; }
    WVoicelibWidget *playingCard() const { return m_sample.playingCard(); }
    QAddVoiceDlg *addDialog() const { return m_addDlg.get(); }

public slots:
    void slot_soundFilterReplay(bool success, int code, QString msg, QVector<strc_SoundFilter> filter_list);
    void slot_soundLibReplay(bool success, int code, strc_PageInfo page_info, QVector<strc_SoundLib> filter_list);
    void slot_common_replay(int type, bool success, QString msg);
    void slot_comboxIndexChange(int index);
    void slot_comboxTextChange(QString index);
    void slot_page_change(int index);
    void slot_addVoice(int voiceID, QString name);
    void slot_playStop();

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillFixedCombos();
    void requestList(int page);

    std::unique_ptr<Ui::WVoiceLibPageClass> ui;
    strc_SoundType m_soundType;
    QMap<QString, int> m_labelMap;
    QMap<QString, int> m_languageMap;
    int m_page = 1;
    QVector<WVoicelibWidget *> m_cards;
    std::unique_ptr<QAddVoiceDlg> m_addDlg;
    VoiceSamplePlayer<WVoicelibWidget> m_sample { false };
    bool m_filterConnected = false;
    LatestRequest m_listRequest;
};
