/*
 * Keeps three linked combo boxes for language, gender and voice in step with the speaker cache of
 * AccountRequests. A refresh empties them and requests the speakers; the reply fills the languages
 * and rebuilds the other two from the cache. Choices narrow from language to gender to voice,
 * while picking a voice sets the gender and language that belong to it. The index handlers also
 * run when code here fills or clears a box, so the order of those calls matters.
 */
#include "voicechoice.h"

#include "accountrequests.h"

#include <QComboBox>

VoiceChoice::VoiceChoice(QComboBox *language, QComboBox *gender, QComboBox *voice, QObject *parent)
    : QObject(parent)
    , m_language(language)
    , m_gender(gender)
    , m_voice(voice)
{
    connect(language, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoiceChoice::LanguageIndexChanged);
    connect(gender, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoiceChoice::SexIndexChanged);
    connect(voice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VoiceChoice::NameIndexChanged);
}

void VoiceChoice::clear()
{
    // Language goes first, then gender, then voice: clearing a box runs its handler, which may
    // refill the boxes after it, and the later clears empty those again.
    if (!m_language || !m_gender || !m_voice)
        return;
    m_language->clear();
    m_gender->clear();
    m_voice->clear();
}

void VoiceChoice::refresh()
{
    clear();
    // The reply may come after this object is gone; the guarded pointer then turns it into
    // nothing.
    const QPointer<VoiceChoice> self(this);
    AccountRequests::instance()->getSpeakers([self](int code, const QString &msg, std::vector<VoiceData> list) {
        if (self)
            self->onSpeakersReply(code, msg, list);
    });
}

// The delivered list is ignored and the cache read instead. A code other than 200 leaves the boxes
// as they are.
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
        // Adding the first language has already run LanguageIndexChanged, so some genders can be
        // in the box by now.
        if (m_gender->findData(gender) < 0 && !name.isEmpty())
            m_gender->addItem(name, gender);
    }
    const int language = currentId(m_language);
    const int gender = currentId(m_gender);
    if (language != -1 || gender != -1)
        appendVoices(language, gender);
    // Rebuilds gender and voice for the language now selected; the argument is not used.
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
    // The first gender added became current and brought in its voices through SexIndexChanged.
    // This adds the language's remaining voices, and appendVoices skips ids already listed.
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
    if (!m_language || !m_gender || !m_voice || m_voice->currentIndex() < 0)
        return;
    VoiceData voice;
    if (!AccountRequests::instance()->findSpeaker(currentId(m_voice), voice))
        return;
    // Setting an index that is already current emits nothing, which ends the round of handlers
    // calling each other.
    const int gender = m_gender->findData(voice.gender);
    if (gender >= 0)
        m_gender->setCurrentIndex(gender);
    const int language = m_language->findData(voice.language);
    if (language >= 0)
        m_language->setCurrentIndex(language);
}

int VoiceChoice::currentVoiceId() const
{
    // The index is tested first because a box without a selection has 0 as its data, which would
    // pass for an id.
    if (!m_voice || m_voice->currentIndex() < 0)
        return -1;
    return currentId(m_voice);
}

int VoiceChoice::currentVoiceCode() const
{
    const int id = currentVoiceId();
    if (id == -1)
        return -1;
    VoiceData voice;
    // Gives -1 both without a selection and for an id the cache does not know.
    return AccountRequests::instance()->findSpeaker(id, voice) ? voice.voiceCode : -1;
}

int VoiceChoice::currentId(const QComboBox *box)
{
    return box->currentData().toInt();
}

void VoiceChoice::appendVoices(int language, int gender)
{
    const AccountRequests *cache = AccountRequests::instance();
    for (int id : cache->speakerIds(language, gender)) {
        VoiceData voice;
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
        // Emptied on the reply, so two overlapping requests do not list the languages twice. The
        // reply code is not looked at: the box shows what the cache holds.
        target->clear();
        for (int language : cache->speakerLanguages())
            target->addItem(cache->speakerLanguageName(language), language);
    });
}
