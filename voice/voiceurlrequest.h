#pragma once

// Asks for the address of one voice's sample at a time. The replies name no
// voice and may come back in any order, so while one request is out a newer
// press only notes its voice; when the reply comes it is dropped if a newer
// press happened, and the newest voice is asked for instead. So only the
// voice pressed last plays.
class VoiceUrlRequest
{
public:
    // ownVoice: the user's own voices (reply type 15), else the library (16).
    explicit VoiceUrlRequest(bool ownVoice);

    void request(int voiceId);
    // A reply of this kind arrived. True when it answers the newest press;
    // false when it was superseded (the newest voice has been asked for) or
    // when nothing was asked.
    bool takeReply();
    bool isPending() const { return m_inFlight; }

private:
    void send(int voiceId);

    bool m_ownVoice;
    bool m_inFlight = false;
    int m_nextVoice = 0;
    bool m_hasNext = false;
};
