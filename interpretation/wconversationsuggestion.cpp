#include "wconversationsuggestion.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

WConversationSuggestion::WConversationSuggestion(QWidget *parent)
    : FeatureWindow(-1, parent)
{
    setObjectName(QStringLiteral("WConversationSuggestionClass"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setOptions(true, 1, false);
    resize(400, 300);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    m_title = new QLabel(this);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("te_suggestion"));
    m_text->setReadOnly(true);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    retranslate();
    // Built hidden and left so: showing it only to hide it again would put
    // it on the screen before the login window.
}

WConversationSuggestion::~WConversationSuggestion() = default;

void WConversationSuggestion::clearText()
{
    m_text->clear();
}

void WConversationSuggestion::retranslate()
{
    setWindowTitle(tr("Conversation Assistant"));
    m_title->setText(tr("Conversation Assistant"));
}

void WConversationSuggestion::signOut()
{
    hide();
    clearText();
}
