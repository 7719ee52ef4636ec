/*
 * Builds the speech generation window in code: a row of selectors and buttons above the text and
 * its counter. The Start Talk button and the hotkey both end in keyStartTalk, which flips one flag
 * and renews the button's label. Opening from the navigation hands refreshData to bringUp, and
 * sign-out closes the window before clearing it.
 */
#include "wspeechgenerationui.h"

#include "navig_type.h"
#include "voicechoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

WSpeechGenerationUi::WSpeechGenerationUi(QWidget *parent)
    : FeatureWindow(Navig_SpeechGeneration, parent)
{
    setObjectName(QStringLiteral("WSpeechGenerationUiClass"));
    setOptions(true, 1, false);
    resize(900, 560);

    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("cb_language"));
    m_gender = new QComboBox(this);
    m_gender->setObjectName(QStringLiteral("cb_gender"));
    m_voice = new QComboBox(this);
    m_voice->setObjectName(QStringLiteral("cb_voice"));
    m_talkLanguage = new QComboBox(this);
    m_talkLanguage->setObjectName(QStringLiteral("cb_talkLanguage"));
    m_time = new QLabel(QStringLiteral("00:00:00"), this);
    m_time->setObjectName(QStringLiteral("lb_time"));
    m_startTalk = new QPushButton(this);
    m_startTalk->setObjectName(QStringLiteral("pb_startTalk"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pb_close"));
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("te_text"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lb_count"));

    auto *bar = new QHBoxLayout;
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which no common type is deduced. The order here is the order from left to right.
    for (QWidget *widget : std::initializer_list<QWidget *> { m_language, m_gender, m_voice, m_talkLanguage,
                                                             m_time, m_startTalk, m_close })
        bar->addWidget(widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(bar);
    layout->addWidget(m_text);
    layout->addWidget(m_count, 0, Qt::AlignRight);

    connect(m_startTalk, &QPushButton::clicked, this, &WSpeechGenerationUi::keyStartTalk);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Sets the title and button texts, which the constructor leaves empty until here.
    retranslate();
    hide();
}

WSpeechGenerationUi::~WSpeechGenerationUi() = default;

void WSpeechGenerationUi::refreshData()
{
    // Static, so it is shared by all instances and the counter text is set once per program run,
    // not once per window.
    static bool firstCall = true;
    clearSelectors();
    m_time->setText(QStringLiteral("00:00:00"));
    // Requested after the clearing, as the languages arrive through a callback. Until then the box
    // stays empty.
    VoiceChoice::requestLanguages(m_language);
    if (firstCall) {
        firstCall = false;
        m_count->setText(QStringLiteral("0/1000"));
    }
}

void WSpeechGenerationUi::clearData()
{
    clearSelectors();
    m_text->clear();
}

void WSpeechGenerationUi::keyStartTalk()
{
    // The speech-synthesis client, with its check for the virtual audio
    // device, starts and stops here once it exists.
    m_talking = !m_talking;
    // Has to follow the flip, since the label is chosen from m_talking: false gives "Start Talk",
    // true gives "Stop Talk".
    retranslate();
}

void WSpeechGenerationUi::clearSelectors()
{
    m_language->clear();
    m_gender->clear();
    m_voice->clear();
    m_talkLanguage->clear();
}

// Serves both a change of language and a change of talk state, so the label cannot fall out of
// step with m_talking.
void WSpeechGenerationUi::retranslate()
{
    setWindowTitle(tr("Sound Generation"));
    m_startTalk->setText(m_talking ? tr("Stop Talk") : tr("Start Talk"));
    m_close->setText(tr("Close"));
}

void WSpeechGenerationUi::openFromNavigation(int code)
{
    Q_UNUSED(code)
    bringUp(this, [this] { refreshData(); });
}

void WSpeechGenerationUi::hotKeyPressed(int key)
{
    Q_UNUSED(key)
    keyStartTalk();
}

void WSpeechGenerationUi::signOut()
{
    // Closed first, so the fields are not seen being emptied.
    close();
    clearData();
}
