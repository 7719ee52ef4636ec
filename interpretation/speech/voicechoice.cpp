/*
 * Keeps three combo boxes filled from the speaker cache of AccountRequests and narrows the lower
 * ones to the choice above. A refresh empties them and requests the list; the reply fills
 * languages and genders, and the index handlers then rebuild what depends on them. Choosing a
 * voice works the other way and selects its gender and language. Handlers run inside the calls
 * that change a box, so one may start while another is still looping. Lookups go by the id in the
 * item data, so texts can change freely.
 */
#include "voicechoice.h"

#include "accountrequests.h"
#include "navigator.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListView>
#include <QPushButton>
#include <QWidget>

namespace {

// Builds one framed chooser, an icon button beside a combo box, and appends it to row. Qt parents
// own all the widgets, so the returned box must not be deleted by the caller.
QComboBox *addChooser(QBoxLayout *row, QWidget *parent, const VoiceChoice::RowMetrics &metrics, const char *frame,
                      const char *button, const char *icon, const char *combo)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(frame));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setMinimumSize(metrics.frameMinimum);
    widget->setMaximumSize(metrics.frameMaximum);
    widget->setCursor(Qt::PointingHandCursor);
    // The background rule names the frame, so the children do not inherit its fill and corners.
    // extraCss is appended after arg has run: a percent sign in it stays as written, and its rules
    // win over equally specific ones above.
    widget->setStyleSheet(QStringLiteral("QWidget#%1{background-color:rgba(255,255,255,80%);border-radius:8px;}"
                                         "QComboBox{border:none;background:transparent;color:#131313;font:14px;"
                                         "min-height:40px;}"
                                         "QComboBox::drop-down{border:none;}"
                                         "QComboBox::down-arrow{image:url(:/Kestrin/icon/Speech/down.png);}"
                                         "QPushButton{border:none;background:transparent;}")
                              .arg(QLatin1String(frame))
                          + metrics.extraCss);
    auto *inner = new QHBoxLayout(widget);
    inner->setContentsMargins(metrics.margins);
    inner->setSpacing(metrics.spacing);
    auto *picture = new QPushButton(widget);
    picture->setObjectName(QLatin1String(button));
    picture->setFixedSize(20, 20);
    picture->setFlat(true);
    picture->setIcon(QIcon(QLatin1String(icon)));
    inner->addWidget(picture);
    auto *box = new QComboBox(widget);
    box->setObjectName(QLatin1String(combo));
    box->setMinimumSize(metrics.boxMinimum);
    if (metrics.boxMaximum.isValid())
        box->setMaximumSize(metrics.boxMaximum);
    box->setView(new QListView(box));
    box->setSizeAdjustPolicy(metrics.boxPolicy);
    inner->addWidget(box, 1);
    row->addWidget(widget);
    return box;
}

} // namespace

// The boxes are held by QPointer and not owned. A window may delete them before this object, which
// is why the handlers test them first.
VoiceChoice::VoiceChoice(QComboBox *language, QComboBox *gender, QComboBox *voice, QObject *parent)
    : QObject(parent)
    , m_language(language)
    , m_gender(gender)
    , m_voice(voice)
{
    connect(language, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoiceChoice::LanguageIndexChanged);
    connect(gender, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoiceChoice::SexIndexChanged);
    connect(voice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoiceChoice::NameIndexChanged);
    connect(Navigator::instance(), &Navigator::languageDataChanged, this, &VoiceChoice::relabel);
}

void VoiceChoice::relabel()
{
    if (!m_language || !m_gender)
        return;
    const AccountRequests *cache = AccountRequests::instance();
    for (int i = 0; i < m_language->count(); ++i) {
        // setItemText leaves index and data alone, so no index handler runs here. An id the cache
        // has no name for keeps its old text.
        const QString name = cache->speakerLanguageName(m_language->itemData(i).toInt());
        if (!name.isEmpty())
            m_language->setItemText(i, name);
    }
    for (int i = 0; i < m_gender->count(); ++i) {
        const QString name = cache->speakerGenderName(m_gender->itemData(i).toInt());
        if (!name.isEmpty())
            m_gender->setItemText(i, name);
    }
}

VoiceChoice *VoiceChoice::addChoosers(QBoxLayout *row, QWidget *parent, const RowMetrics &metrics, QObject *owner)
{
    QComboBox *language = addChooser(row, parent, metrics, "widget_language", "pb_language",
                                     ":/Kestrin/icon/Speech/Language.png", "comboBox_lang");
    QComboBox *gender
        = addChooser(row, parent, metrics, "widget_sex", "pb_sex", ":/Kestrin/icon/Speech/gender.png", "comboBox_sex");
    QComboBox *voice = addChooser(row, parent, metrics, "widget_name", "pb_vector", ":/Kestrin/icon/Speech/User.png",
                                  "comboBox_vector");
    return new VoiceChoice(language, gender, voice, owner);
}

void VoiceChoice::clear()
{
    if (!m_language || !m_gender || !m_voice)
        return;
    // Clearing a box with a current item runs its handler at once, and that handler may refill the
    // boxes below. Going from language down to voice empties those again; the voice handler does
    // nothing without a current item.
    m_language->clear();
    m_gender->clear();
    m_voice->clear();
}

void VoiceChoice::refresh()
{
    clear();
    // The reply can arrive after this object is gone; the guarded pointer is null then and the
    // reply is dropped.
    const QPointer<VoiceChoice> self(this);
    AccountRequests::instance()->getSpeakers([self](int code, const QString &msg, std::vector<VoiceData> list) {
        if (self)
            self->onSpeakersReply(code, msg, list);
    });
}

// The message and the list go unused: the boxes are filled from the cache, which must hold the new
// speakers before this runs. With any code but 200 the boxes stay as refresh left them.
void VoiceChoice::onSpeakersReply(int code, const QString &, const std::vector<VoiceData> &)
{
    if (code != 200 || !m_language || !m_gender || !m_voice)
        return;
    const AccountRequests *cache = AccountRequests::instance();
    for (int language : cache->speakerLanguages()) {
        const QString name = cache->speakerLanguageName(language);
        if (!name.isEmpty())
            m_language->addItem(name, language);
    }
    for (int gender : cache->speakerGenders(-1)) {
        const QString name = cache->speakerGenderName(gender);
        if (m_gender->findData(gender) < 0 && !name.isEmpty())
            m_gender->addItem(name, gender);
    }
    const int language = currentId(m_language);
    const int gender = currentId(m_gender);
    if (language != -1 || gender != -1)
        appendVoices(language, gender);
    // Discards the genders and voices gathered above and rebuilds both for the current language.
    // The 0 selects nothing, since the handler reads the box itself.
    LanguageIndexChanged(0);
}

void VoiceChoice::LanguageIndexChanged(int)
{
    if (!m_language || !m_gender || !m_voice)
        return;
    m_gender->clear();
    m_voice->clear();
    const int language = currentId(m_language);
    if (language == -1)
        return;
    const AccountRequests *cache = AccountRequests::instance();
    for (int gender : cache->speakerGenders(language)) {
        const QString name = cache->speakerGenderName(gender);
        if (m_gender->findData(gender) < 0 && !name.isEmpty())
            m_gender->addItem(name, gender);
    }
    // Adding the first gender made it current, and SexIndexChanged listed its voices. This call,
    // with -1 in place of a gender, adds those not listed yet.
    appendVoices(language, -1);
}

void VoiceChoice::SexIndexChanged(int)
{
    if (!m_language || !m_gender || !m_voice)
        return;
    m_voice->clear();
    const int language = currentId(m_language);
    const int gender = currentId(m_gender);
    if (language != -1 || gender != -1)
        appendVoices(language, gender);
}

void VoiceChoice::NameIndexChanged(int)
{
    // Clearing the voice box arrives here with index -1 and must not move the other two boxes.
    if (!m_language || !m_gender || !m_voice || m_voice->currentIndex() < 0)
        return;
    VoiceData voice;
    if (!AccountRequests::instance()->findSpeaker(currentId(m_voice), voice))
        return;
    const int gender = m_gender->findData(voice.gender);
    // Setting an index that is already current emits nothing, which ends the chain of handlers
    // once the boxes match.
    if (gender >= 0)
        m_gender->setCurrentIndex(gender);
    const int language = m_language->findData(voice.language);
    if (language >= 0)
        m_language->setCurrentIndex(language);
}

int VoiceChoice::currentVoiceId() const
{
    if (!m_voice || m_voice->currentIndex() < 0)
        return -1;
    return currentId(m_voice);
}

int VoiceChoice::currentVoiceCode() const
{
    // The id is only the key of the box; callers need the voiceCode behind it. No choice and an
    // unknown id both give -1, so one test is enough.
    const int id = currentVoiceId();
    if (id == -1)
        return -1;
    VoiceData voice;
    return AccountRequests::instance()->findSpeaker(id, voice) ? voice.voiceCode : -1;
}

int VoiceChoice::currentId(const QComboBox *box)
{
    // With no current item the data is an invalid QVariant, which toInt turns into 0. That is why
    // currentVoiceId tests the index before it calls this.
    return box->currentData().toInt();
}

void VoiceChoice::appendVoices(int language, int gender)
{
    const AccountRequests *cache = AccountRequests::instance();
    for (int id : cache->speakerIds(language, gender)) {
        VoiceData voice;
        // The box is searched anew for each id because addItem on an empty box runs
        // NameIndexChanged, which can refill the box during this loop.
        if (cache->findSpeaker(id, voice) && m_voice->findData(id) < 0)
            m_voice->addItem(voice.name, id);
    }
}

void VoiceChoice::requestLanguages(QComboBox *box)
{
    const QPointer<QComboBox> target(box);
    AccountRequests::instance()->getSpeakers([target](int, const QString &, std::vector<VoiceData>) {
        if (!target)
            return;
        const AccountRequests *cache = AccountRequests::instance();
        // Cleared first so that a second request does not double the entries.
        target->clear();
        for (int language : cache->speakerLanguages())
            target->addItem(cache->speakerLanguageName(language), language);
    });
}
