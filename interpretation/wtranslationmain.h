#pragma once

#include "featurewindow.h"
#include "shellwindow.h"
#include "translationlanguage.h"

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The real-time interpretation window: source and target language, live
// subtitles and the AI Talk voice choice. Created once, hidden; closing hides
// it.
class WTranslationMain : public FeatureWindow, public ShellWindow
{
    Q_OBJECT

public:
    // The conversation assistant must exist already.
    explicit WTranslationMain(QWidget *parent = nullptr);
    ~WTranslationMain() override;

    // Before the hidden window is shown: elapsed time reset, language choice
    // enabled, subtitles cleared, language and voice lists requested again.
    void refreshData();
    void clearSubtitle();
    // The Start/Stop Translate button.
    void keyStartTranslate();
    // Clears the AI Talk language, gender and voice choice and asks for the
    // voice list again.
    void refreshVoiceList();

    void openFromNavigation(int code) override;
    // Ctrl+G: start or stop.
    void hotKeyPressed(int key) override;
    void signOut() override;

    bool isTranslating() const { return m_translating; }

protected:
    void retranslate() override;

private:
    void updateButtons();
    static void fillLanguages(QComboBox *box, const std::vector<TranslationLanguage> &list);

    QLabel *m_time = nullptr;
    QComboBox *m_source = nullptr;
    QComboBox *m_target = nullptr;
    QListWidget *m_subtitles = nullptr;
    QComboBox *m_talkLanguage = nullptr;
    QComboBox *m_talkGender = nullptr;
    QComboBox *m_talkVoice = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_close = nullptr;
    bool m_translating = false;
};
