#pragma once

#include "featurewindow.h"
#include "mediaplayer.h"
#include "shellwindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTemporaryFile;
class QTextEdit;
struct SpeechReply;
class VoiceChoice;
class VoiceCompositor;

// Text to speech: up to 1000 characters in a chosen voice, played on the
// default output or exported as MP3. It also shows what the speech-synthesis
// client of AI Talk reports. Created once, hidden; closing hides it.
class WSpeechGenerationUi
    : public FeatureWindow
    , public ShellWindow
{
    Q_OBJECT

public:
    static constexpr int kMaxCharacters = 1000;

    // client: the speech-synthesis client; the program's when null.
    explicit WSpeechGenerationUi(QWidget *parent = nullptr, VoiceCompositor *client = nullptr);
    ~WSpeechGenerationUi() override;

    // Before the hidden window is shown: the voice boxes emptied and the
    // speakers requested again; the text stays.
    void refreshData();
    // At sign-out: the voice boxes and the text cleared.
    void clearData();
    // Ctrl+Alt+T: the route check once, the automatic device choice, and
    // AI Talk stopped when it runs.
    void keyStartTalk();

    void openFromNavigation(int code) override;
    void hotKeyPressed(int key) override;
    void signOut() override;

    VoiceChoice *voiceChoice() const { return m_choice; }
    int deviceAutoSelect() const { return m_deviceAutoSelect; }
    // The temporary file of the playback that runs, empty when none.
    QString playingFile() const;

public slots:
    void on_pb_link_clicked();
    void slot_handleInput();
    void slot_textPlay();
    void ShowConformPointsWindow(const QString &msg);
    void slot_mediaStateChanged(MediaPlayer::State status);
    void exportMp3();

protected:
    void retranslate() override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    MediaPlayer *player();
    void onPlayReply(const SpeechReply &reply, const QByteArray &audio);
    void onExportReply(const SpeechReply &reply, const QByteArray &audio, const QString &path);
    // A reply that is not audio: the points question, or its message.
    void showFailure(const SpeechReply &reply);
    void selectVoiceMeeterDevices();
    void applyFontSize();

    VoiceCompositor *m_client = nullptr;
    std::unique_ptr<MediaPlayer> m_mediaPlayer;
    std::unique_ptr<QTemporaryFile> m_playing;

    QLabel *m_title = nullptr;
    QPushButton *m_link = nullptr;
    QPushButton *m_min = nullptr;
    QPushButton *m_close = nullptr;
    QTextEdit *m_textEdit = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_export = nullptr;
    VoiceChoice *m_choice = nullptr;

    int m_fontSize = 12;
    bool m_installCheckDone = false;
    int m_deviceAutoSelect = -1;
    bool m_limiting = false;
};
