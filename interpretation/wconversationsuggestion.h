#pragma once

#include "framelesswidget.h"

class QLabel;
class QTextEdit;

// The conversation assistant: shows the replies the service suggests while
// an interpretation runs. Created once, hidden; closing hides it.
class WConversationSuggestion : public FrameLessWidget
{
    Q_OBJECT

public:
    explicit WConversationSuggestion(QWidget *parent = nullptr);
    ~WConversationSuggestion() override;

    void clearText();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    QLabel *m_title = nullptr;
    QTextEdit *m_text = nullptr;
};
