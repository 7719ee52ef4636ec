#pragma once

#include "featurewindow.h"
#include "shellwindow.h"

class QLabel;
class QTextEdit;

// The conversation assistant: shows the replies the service suggests while
// an interpretation runs. Created once, hidden; closing hides it.
class WConversationSuggestion : public FeatureWindow, public ShellWindow
{
    Q_OBJECT

public:
    explicit WConversationSuggestion(QWidget *parent = nullptr);
    ~WConversationSuggestion() override;

    void clearText();

    void signOut() override;

protected:
    void retranslate() override;

private:

    QLabel *m_title = nullptr;
    QTextEdit *m_text = nullptr;
};
