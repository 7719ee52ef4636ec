#pragma once

#include <QObject>
#include <QString>

// What the windows ask of the shell: open another feature or a settings page,
// mark the floating window's entries, switch the interface language and text
// size. The shell implements it and registers itself at start-up; until then
// (and in a test that shows one window alone) every call does nothing.
class Navigator : public QObject
{
    Q_OBJECT

public:
    // The registered navigator, else one that does nothing; never null.
    static Navigator *instance();
    // nullptr goes back to the one that does nothing.
    static void setInstance(Navigator *navigator);

    // The main window's home cards: a Navig_Type.
    virtual void openFeature(int type) = 0;
    // The task centre's action for an unfinished task: 3 interpretation,
    // 2 the official account.
    virtual void openTaskTarget(int taskId) = 0;
    // The account centre at a SettingPageType.
    virtual void showSettingPage(int pageType) = 0;
    // The chat window with a saved conversation.
    virtual void openChatConversation(const QString &conversationId) = 0;
    // Marks (on) or clears the floating window's entry of a Navig_Type.
    virtual void setNavigationChecked(bool on, int type) = 0;
    // The voice library added a voice: an open interpretation window reloads
    // its voice choice.
    virtual void refreshTranslationSpeakers() = 0;
    // After a language switch: the account centre builds its recharge dialog again.
    virtual void refreshSettingWindow() = 0;
    virtual bool isConversationSuggestionVisible() const = 0;
    // 0 English, 1 Chinese: every window retranslates itself.
    virtual void switchLanguage(int language) = 0;

    void notifyFontChange(int size) { emit sig_fontChange(size); }

signals:
    // The dialing codes of the new language have arrived.
    void languageDataChanged();
    // The general settings changed the text size.
    void sig_fontChange(int size);

protected:
    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;
};
