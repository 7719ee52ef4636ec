#pragma once

#include "featurewindow.h"
#include "shellwindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The speech generation window: text to speech with a chosen voice, and
// AI Talk. Created once, hidden; closing hides it.
class WSpeechGenerationUi : public FeatureWindow, public ShellWindow
{
    Q_OBJECT

public:
    explicit WSpeechGenerationUi(QWidget *parent = nullptr);
    ~WSpeechGenerationUi() override;

    // Before the hidden window is shown: the voice choice cleared, the timer
    // reset and the voice list requested again.
    void refreshData();
    // At sign-out: the voice choice and the text cleared.
    void clearData();
    // The Start Talk button.
    void keyStartTalk();

    bool isTalking() const { return m_talking; }

    void openFromNavigation(int code) override;
    // Ctrl+Alt+T: the Start Talk button.
    void hotKeyPressed(int key) override;
    void signOut() override;

protected:
    void retranslate() override;

private:
    void clearSelectors();

    QComboBox *m_language = nullptr;
    QComboBox *m_gender = nullptr;
    QComboBox *m_voice = nullptr;
    QComboBox *m_talkLanguage = nullptr;
    QTextEdit *m_text = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_time = nullptr;
    QPushButton *m_startTalk = nullptr;
    QPushButton *m_close = nullptr;
    bool m_talking = false;
};
