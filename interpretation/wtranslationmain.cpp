#include "wtranslationmain.h"

#include "accountrequests.h"
#include "navig_type.h"
#include "sessionstate.h"
#include "voicechoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

WTranslationMain::WTranslationMain(QWidget *parent)
    : FeatureWindow(Navig_TranslationTalk, parent)
{
    setObjectName(QStringLiteral("WTranslationMainClass"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setMinimumSize(1034, 315);
    setOptions(true, 1, false);

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("lb_time"));
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("cb_source"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("cb_target"));
    m_talkLanguage = new QComboBox(this);
    m_talkLanguage->setObjectName(QStringLiteral("cb_talkLanguage"));
    m_talkGender = new QComboBox(this);
    m_talkGender->setObjectName(QStringLiteral("cb_talkGender"));
    m_talkVoice = new QComboBox(this);
    m_talkVoice->setObjectName(QStringLiteral("cb_talkVoice"));
    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("pb_startTranslate"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pb_close"));
    m_subtitles = new QListWidget(this);
    m_subtitles->setObjectName(QStringLiteral("lw_subtitle"));

    auto *bar = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *> { m_time, m_source, m_target, m_talkLanguage,
                                                             m_talkGender, m_talkVoice, m_start, m_close })
        bar->addWidget(widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(bar);
    layout->addWidget(m_subtitles);

    connect(m_start, &QPushButton::clicked, this, &WTranslationMain::keyStartTranslate);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_time->setText(QStringLiteral("00:00:00"));
    retranslate();
    hide();
}

WTranslationMain::~WTranslationMain() = default;

void WTranslationMain::refreshData()
{
    m_time->setText(QStringLiteral("00:00:00"));
    m_source->setEnabled(true);
    m_target->setEnabled(true);
    clearSubtitle();

    const QPointer<WTranslationMain> self(this);
    AccountRequests *controller = AccountRequests::instance();
    controller->getSourceLanguageList([self](int, const QString &, std::vector<TranslationLanguage> list) {
        if (self)
            fillLanguages(self->m_source, list);
    });
    controller->getTargetLanguageList([self](int, const QString &, std::vector<TranslationLanguage> list) {
        if (self)
            fillLanguages(self->m_target, list);
    });
    refreshVoiceList();
    updateButtons();
}

void WTranslationMain::clearSubtitle()
{
    m_subtitles->clear();
}

void WTranslationMain::keyStartTranslate()
{
    // The speech-translation client starts and stops here once it exists.
    m_translating = !m_translating;
    updateButtons();
}

void WTranslationMain::refreshVoiceList()
{
    m_talkLanguage->clear();
    m_talkGender->clear();
    m_talkVoice->clear();
    VoiceChoice::requestLanguages(m_talkLanguage);
}

void WTranslationMain::fillLanguages(QComboBox *box, const std::vector<TranslationLanguage> &list)
{
    const bool english = SessionState::language() != 1;
    box->clear();
    for (const TranslationLanguage &language : list)
        box->addItem(english ? language.nameEn : language.name, language.language);
}

void WTranslationMain::updateButtons()
{
    m_start->setText(m_translating ? tr("Stop Translate") : tr("Start Translate"));
    m_source->setEnabled(!m_translating);
    m_target->setEnabled(!m_translating);
}

void WTranslationMain::retranslate()
{
    setWindowTitle(tr("AI Translation & Talk"));
    m_close->setText(tr("Close"));
    updateButtons();
}

void WTranslationMain::openFromNavigation(int code)
{
    Q_UNUSED(code)
    bringUp(this, [this] { refreshData(); });
}

void WTranslationMain::hotKeyPressed(int key)
{
    Q_UNUSED(key)
    keyStartTranslate();
}

void WTranslationMain::signOut()
{
    close();
    clearSubtitle();
}
