// Lookups in the cached languages and speakers.

#include "accountrequests.h"

#include <set>

namespace {

// A miss returns false and leaves out as it was, so test the result before reading out.
bool findLanguage(const std::vector<TranslationLanguage> &list, const QString &code, TranslationLanguage &out)
{
    for (const TranslationLanguage &language : list) {
        if (language.language == code) {
            out = language;
            return true;
        }
    }
    return false;
}

// A std::set iterates in ascending order and holds no duplicates, so a plain copy already gives
// the sorted, distinct ids that the three list lookups return.
QList<int> ascending(const std::set<int> &ids)
{
    return QList<int>(ids.begin(), ids.end());
}

} // namespace

bool AccountRequests::findSourceLanguage(const QString &code, TranslationLanguage &out) const
{
    return findLanguage(m_sourceLanguages, code, out);
}

bool AccountRequests::findTargetLanguage(const QString &code, TranslationLanguage &out) const
{
    return findLanguage(m_targetLanguages, code, out);
}

bool AccountRequests::findOcrSourceLanguage(const QString &code, TranslationLanguage &out) const
{
    return findLanguage(m_ocrSourceLanguages, code, out);
}

bool AccountRequests::findOcrTargetLanguage(const QString &code, TranslationLanguage &out) const
{
    return findLanguage(m_ocrTargetLanguages, code, out);
}

bool AccountRequests::findSpeaker(int id, VoiceData &out) const
{
    for (const VoiceData &speaker : m_speakers) {
        if (speaker.id == id) {
            out = speaker;
            return true;
        }
    }
    return false;
}

QList<int> AccountRequests::speakerLanguages() const
{
    std::set<int> ids;
    for (const VoiceData &speaker : m_speakers)
        ids.insert(speaker.language);
    return ascending(ids);
}

QList<int> AccountRequests::speakerGenders(int language) const
{
    std::set<int> ids;
    for (const VoiceData &speaker : m_speakers) {
        // With cached (language, gender) pairs (1, 2), (1, 1) and (2, 2), language 1 returns [1,
        // 2]; language 3 matches nothing and returns an empty list.
        if (language == -1 || speaker.language == language)
            ids.insert(speaker.gender);
    }
    return ascending(ids);
}

QList<int> AccountRequests::speakerIds(int language, int gender) const
{
    std::set<int> ids;
    for (const VoiceData &speaker : m_speakers) {
        // The two filters are independent: (-1, 2) takes gender 2 in whatever language, (1, -1)
        // takes language 1 in whatever gender, and (-1, -1) takes the whole cache.
        if ((language == -1 || speaker.language == language) && (gender == -1 || speaker.gender == gender))
            ids.insert(speaker.id);
    }
    return ascending(ids);
}

// The name is that of the first speaker with this language. Unlike in the id lists above, -1 is
// compared as an ordinary value here. No match, or an empty cache, gives a null QString.
QString AccountRequests::speakerLanguageName(int language) const
{
    for (const VoiceData &speaker : m_speakers) {
        if (speaker.language == language)
            return speaker.languageName;
    }
    return QString();
}

QString AccountRequests::speakerGenderName(int gender) const
{
    for (const VoiceData &speaker : m_speakers) {
        if (speaker.gender == gender)
            return speaker.genderName;
    }
    return QString();
}
