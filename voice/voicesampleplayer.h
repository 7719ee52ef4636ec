#pragma once

#include "qaudioplayer.h"
#include "voiceurlrequest.h"

#include <QPointer>
#include <QString>

#include <optional>

// One sample at a time over a page's voice cards: a press marks its card
// (the card marked before stops) and asks for the sample's address; the reply
// to the newest press plays it and shows its card playing. Card is a widget
// with setPlaying(bool).
template <typename Card>
class VoiceSamplePlayer
{
public:
    // ownVoice: the user's own voices, else the library's.
    explicit VoiceSamplePlayer(bool ownVoice)
        : m_request(ownVoice)
    {
    }

    Card *playingCard() const { return m_playing; }

    void press(Card *card, int voiceId)
    {
        if (m_playing && m_playing != card)
            m_playing->setPlaying(false);
        m_playing = card;
        m_request.request(voiceId);
    }

    // The address reply. Returns what to tell the user when nothing plays
    // (the service's message, or emptyAddress for an empty address); nothing
    // after a reply to a press that a newer one replaced.
    std::optional<QString> onAddress(bool success, const QString &address, const QString &emptyAddress)
    {
        if (!m_request.takeReply())
            return std::nullopt;
        if (success && !address.isEmpty()) {
            QAudioPlayer::instance()->play(address);
            if (m_playing)
                m_playing->setPlaying(true);
            return std::nullopt;
        }
        m_playing = nullptr;
        return success ? emptyAddress : address;
    }

    // The player stopped.
    void stopped()
    {
        if (m_playing)
            m_playing->setPlaying(false);
        m_playing = nullptr;
    }

private:
    QPointer<Card> m_playing;
    VoiceUrlRequest m_request;
};
