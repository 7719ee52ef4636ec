#pragma once

#include "accountrequests.h"
#include "standinfixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>

// The account requests and the streaming clients talking to one stand-in
// service, signed in with a token it accepts.
struct SpeechFixture : StandinFixture
{
    bool start()
    {
        if (!StandinFixture::start(AccountRequestsWorker))
            return false;
        // Reached only once the base fixture has started. The short limit keeps time-out tests
        // brief.
        AccountRequests::instance()->httpAsync()->setTimeout(1);
        return true;
    }

    struct Voice
    {
        int id;
        int voiceCode;
        QString name;
        int language;
        QString languageName;
        int gender;
        QString genderName;
    };

    // The next speaker list the service gives.
    void scriptSpeakers(const QList<Voice> &voices, int code = 200)
    {
        QJsonArray list;
        for (const Voice &v : voices)
            list.append(QJsonObject { { "id", v.id },
                                      { "voiceCode", v.voiceCode },
                                      { "name", v.name },
                                      { "language", v.language },
                                      { "languageName", v.languageName },
                                      { "gender", v.gender },
                                      { "genderName", v.genderName } });
        // A code other than 200 still carries the list, with "refused" as its message.
        server.scriptReply(QStringLiteral("/api/config/getSpeakers"),
                           StandinReply::json(list, code, code == 200 ? QString() : QStringLiteral("refused")));
    }

    // Item data in item order; data that is no number reads as 0.
    static QList<int> ids(const QComboBox *box)
    {
        QList<int> out;
        for (int i = 0; i < box->count(); ++i)
            out.append(box->itemData(i).toInt());
        return out;
    }
};
