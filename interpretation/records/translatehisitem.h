#pragma once

#include "framelesswidget.h"
#include "pcmsink.h"
#include "summarystatus.h"

#include <QFile>
#include <QString>

#include <memory>

namespace Ui {
class TranslateHisItemClass;
}

// The record window of one saved conversation: its transcript from the local
// text record, replay of the local audio record, a ".doc" export of the
// transcript and the summary the service makes on request. One window,
// owned by the history page; closing hides it.
class TranslateHisItem : public FrameLessWidget
{
    Q_OBJECT

public:
    // What the summary button says; the button's text and enabled state
    // follow from it in one place (applySummaryButton).
    enum class SummaryButton { Default, ServiceLabel, InSummary, Already, Retry };

    explicit TranslateHisItem(QWidget *parent = nullptr);
    ~TranslateHisItem() override;

    void loadHistory(const QString &conversationId);
    void exportTranscript();

    static QString formatDuration(qint64 seconds);

    QString conversationId() const { return m_conversationId; }
    QString pcmPath() const { return m_pcmPath; }
    PcmSink *sink() const { return m_audioOutput.get(); }
    QString summaryText() const { return m_summaryText; }

public slots:
    void GetSummaryText(const QString &text);
    void slot_summaryBtnStatusChange(int status);
    void slot_showMessage(const QString &msg);
    void slot_showConformPoinsDlg(const QString &msg);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_playBtnClicked();
    void slot_sliderChanged(int value);
    void slot_minBtnClicked();
    void slot_closeBtnClicked();
    void slot_exportBtnClicked();
    void slot_comboCurentTextChanged(const QString &text);
    void slot_summaryBtnClicked();
    void slot_audioStateChanged(PcmSink::State state);
    void slot_notifyFunc();

private:
    void retranslate();
    void loadTranscript();
    void showTranscriptPlaceholder();
    void releaseAudio();
    void requestSummaryState();
    void onSummaryStatusReply(int code, const QString &msg, const SummaryStatus &state);
    void setPlayMark(bool playing);
    void showNoLocalAudio();
    void applySummaryButton(SummaryButton state, bool enabled);
    void applySummaryButton();
    void showSummary(const QString &text);

    std::unique_ptr<Ui::TranslateHisItemClass> ui;
    std::unique_ptr<PcmSink> m_audioOutput;
    QFile m_pcmFile;
    QString m_conversationId;
    QString m_pcmPath;
    QString m_summaryText;
    // The conversation a summary was last asked for; pushes name none, so
    // they count only while that conversation is the one shown.
    QString m_summaryRequestedFor;
    SummaryButton m_summaryButton = SummaryButton::Default;
    QString m_serviceLabel;
    bool m_hasLocalAudio = false;
    bool m_transcriptFound = true;
    bool m_progressUpdate = false;
};
