#pragma once

#include "conversationrecord.h"
#include "featurewindow.h"
#include "shellwindow.h"
#include "translationlanguage.h"
#include "voicedata.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QComboBox;
class WAiTalkPanel;
class WConversationSuggestion;
class WSubtitle;
class WSubtitleAutoScroll;
class WTranslationTimer;

namespace Ui {
class translateMain;
}

// The real-time interpretation window: source and target language, capture
// source, live subtitles, the conversation record, the assistant's button and
// the AI Talk panel below. Created once, hidden; closing hides it and ends a
// running conversation.
class WTranslationMain
    : public FeatureWindow
    , public ShellWindow
{
    Q_OBJECT

public:
    explicit WTranslationMain(QWidget *parent = nullptr);
    ~WTranslationMain() override;

    // Before the hidden window is shown: clock reset, languages free,
    // subtitles cleared, language and voice lists requested again.
    void refreshData();
    void clearSubtitle();
    // The Start/Stop Translate button.
    void keyStartTranslate();
    // Clears the AI Talk language, gender and voice choice and asks for the
    // voice list again.
    void refreshVoiceList();
    // The speaker list's reply: fills the AI Talk choice on code 200.
    void onVoiceListReply(int code, const QString &msg, const std::vector<VoiceData> &list);
    // The translation colours changed.
    void updateBackground();
    void setShowSource(bool show);

    void openFromNavigation(int code) override;
    // Ctrl+G: start or stop.
    void hotKeyPressed(int key) override;
    void signOut() override;

    // The assistant window this one opens; found among the program's windows
    // unless set.
    void setAssistant(WConversationSuggestion *assistant);
    WConversationSuggestion *assistant();

    bool isTranslating() const;
    WSubtitleAutoScroll *subtitleView() const;
    WSubtitle *subtitle() const;
    WTranslationTimer *timerWidget() const;
    ConversationRecord *record() { return &m_record; }
    QString conversationId() const { return m_conversationId; }
    int fontSize() const { return m_fontSize; }
    bool isTalkPanelOpen() const { return m_talkPanelOpen; }

signals:
    void sigVisibleMove(bool bVisible);

public slots:
    void slot_stopBtnClicked();
    void onTranslationStateChanged(int state);
    void onTranslationReceived(const QString &src, const QString &dst, int type);
    void slot_saveAudioInputData(const QByteArray &data);
    void slot_saveConversationId(const QString &strId);
    void AudioInputChanged(int index);
    void onExchangeClicked();
    void onAssistantClicked();
    void updateButtons();
    void onLockClicked();
    void slot_headBtnClicked();
    void slot_showCtrlTools(bool bVisible);
    void onFontSizeChanged(int size);
    void ShowMessage(const QString &msg);
    void ShowConformPointsWindow(const QString &msg);
    void on_pb_link_clicked();
    void on_pb_speech_clicked();

protected:
    void retranslate() override;
    QRegion paintedShape() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void saveLastRecord();
    void showRunning(bool running);
    void addLanguages(QComboBox *box, int code, const std::vector<TranslationLanguage> &list);
    void relabelLanguages();
    void applyToolbarLock(bool locked);
    void restyle(QWidget *widget);
    void onRecordWriteFailed(const QString &path);

    std::unique_ptr<Ui::translateMain> ui;
    QPointer<WConversationSuggestion> m_assistant;
    bool m_assistantConnected = false;
    ConversationRecord m_record;

    QString m_conversationId;
    QString m_lastFinalSrc;
    QString m_lastFinalDst;
    QString m_lastShownSrc;
    QString m_lastShownDst;
    bool m_shownInConversation = false;
    bool m_lastWasFinal = true;
    bool m_saveFlag = false;
    // The languages the subtitles' prefixes name, by code.
    QString m_labelSource;
    QString m_labelTarget;
    int m_fontSize = 12;
    WAiTalkPanel *m_talk = nullptr;
    bool m_talkPanelOpen = true;
};
