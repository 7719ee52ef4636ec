#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

class MTextEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTimer;
class VoiceChoice;
class VoiceCompositor;

// AI Talk, the lower part of the interpretation window: the user speaks or
// types, the service says it in the chosen voice into the virtual audio
// route. The panel drives the speech-synthesis client; its host window
// gives it the interpretation target box (the talk language) and tells it
// when it closes.
class WAiTalkPanel : public QFrame
{
    Q_OBJECT

public:
    // Property "enable" of pb_send.
    enum SendState { SendReady = 1, SendUnavailable = 2, SendWaiting = 3 };
    using Clock = std::function<qint64()>;

    static constexpr int kClickGapMs = 1200;

    // client: the speech-synthesis client; the program's when null.
    explicit WAiTalkPanel(QWidget *parent = nullptr, VoiceCompositor *client = nullptr);
    ~WAiTalkPanel() override;

    // The box whose current index picks the talk language in the target
    // language list.
    void setTargetLanguageBox(QComboBox *box);
    void setFontSize(int size);
    // Milliseconds since the epoch; tests set their own. The last click
    // counts as now on the new clock.
    void setClock(Clock clock);

    bool isPanelOpen() const { return m_talkPanelOpen; }
    // Opens or closes the panel, fitting the host window's size.
    void togglePanel();
    // The host window closes: the conversation ends.
    void windowClosed();
    // Empties the voice boxes and asks for the speakers again.
    void refreshVoiceList();
    void clearVoiceList();

    // The wait after a sent text of that many UTF-16 units.
    static int sendWaitMs(int length);
    // "mm:ss", from one hour on "hh:mm:ss".
    static QString clockText(int seconds);

    VoiceChoice *voiceChoice() const { return m_choice; }

public slots:
    void on_pb_start_clicked();
    void on_pb_send_clicked();
    void VCStateChanged(int state);
    void Sp_TranslationReceived(const QString &src, const QString &dst, int type);
    void onTalkClockTick();

signals:
    void panelOpenChanged(bool open);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class AutoLook { Initial, Automatic, Manual, Ended };

    void buildForm();
    void retranslate();
    void setSendState(int state);
    void setAutoLook(AutoLook look);
    // Undoes what a Start Talk prepared when nothing was started.
    void backToIdle();
    bool routeReady();
    void onSendWaitEnd();
    void applyFontSize();

    VoiceCompositor *m_client = nullptr;
    QPointer<QComboBox> m_targetBox;
    Clock m_clock;

    MTextEdit *m_textEdit = nullptr;
    QPushButton *m_title = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_send = nullptr;
    QCheckBox *m_autoSendBox = nullptr;
    VoiceChoice *m_choice = nullptr;
    QTimer *m_talkClock = nullptr;
    QTimer *m_sendWaitTimer = nullptr;
    QPointer<QWidget> m_watchedWindow;

    bool m_talkPanelOpen = true;
    qint64 m_lastClickTime = 0;
    bool m_voiceMeeterFound = false;
    bool m_autoSend = false;
    bool m_sendReady = false;
    bool m_typing = false;
    int m_talkSeconds = 0;
    int m_fontSize = 12;
};
