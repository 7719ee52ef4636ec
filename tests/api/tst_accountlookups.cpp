/*
 * Feeds hand-built reply envelopes straight into the shared AccountRequests object and checks what
 * its lookups then return, without sending a request from here. cacheSpeakers and the language
 * test build JSON lists, dispatch wraps them as successful replies, and the list and find calls
 * read the result back. The object is one instance shared by all slots, so each slot loads the
 * lists it needs before it looks anything up.
 */
#include "accountrequests.h"
#include "httpcallbackpacket.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The lookups in the cached lists: what a reply leaves in the caches and
// how the windows find speakers and languages there.
class TestAccountLookups : public QObject
{
    Q_OBJECT

private:
    AccountRequests *c = AccountRequests::instance();

    // Sig has to be the callback type that goes with the packet type, as SpeakersReply does with
    // Speakers and LanguagesReply with both language lists. The packet's second argument stays
    // empty because the tests read the caches, not a callback.
    template <typename Sig>
    void dispatch(int type, const QJsonArray &data)
    {
        const QJsonObject envelope { { "code", 200 }, { "msg", "" }, { "data", data } };
        c->dispatchReply(new HttpCallbackPacket<Sig>(type, {}), HttpResult::Success, QJsonDocument(envelope).toJson());
    }

    // {id, language, gender}; names follow the ids so that "first wins" shows.
    void cacheSpeakers(const QList<QVector<int>> &speakers)
    {
        // Each derived value carries the id, so a wrong match shows in the result. For example {
        // 1, 3, 2 } becomes voice code 10, "language 3 of 1" and "gender 2 of 1".
        QJsonArray list;
        for (const QVector<int> &s : speakers) {
            list.append(QJsonObject { { "id", s[0] },
                                      { "voiceCode", s[0] * 10 },
                                      { "name", QStringLiteral("voice %1").arg(s[0]) },
                                      { "language", s[1] },
                                      { "languageName", QStringLiteral("language %1 of %2").arg(s[1]).arg(s[0]) },
                                      { "gender", s[2] },
                                      { "genderName", QStringLiteral("gender %1 of %2").arg(s[2]).arg(s[0]) } });
        }
        dispatch<AccountCallbacks::SpeakersReply>(HttpCallbackPacketRaw::Speakers, list);
    }

private slots:
    void noSpeakers()
    {
        // With an empty list each lookup has to come back empty, and -1, which matches any value
        // elsewhere, finds nothing either.
        cacheSpeakers({});
        QVERIFY(c->speakerLanguages().isEmpty());
        QVERIFY(c->speakerGenders(-1).isEmpty());
        QVERIFY(c->speakerIds(-1, -1).isEmpty());
        QCOMPARE(c->speakerLanguageName(1), QString());
        QCOMPARE(c->speakerGenderName(1), QString());
        // The name set beforehand shows that a failed lookup returns false without clearing or
        // overwriting the caller's record.
        VoiceData untouched;
        untouched.name = QStringLiteral("mine");
        QVERIFY(!c->findSpeaker(1, untouched));
        QCOMPARE(untouched.name, QStringLiteral("mine"));
    }

    void speakerIds_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QList<int>>("ids");
        // -1 switches a filter off. The ids are expected in ascending order, with 9 once although
        // the list holds it twice.
        QTest::newRow("any, any") << -1 << -1 << QList<int> { 2, 5, 7, 9, 11 };
        QTest::newRow("language 3") << 3 << -1 << QList<int> { 2, 9, 11 };
        QTest::newRow("gender 1") << -1 << 1 << QList<int> { 5, 9, 11 };
        // Both filters must hold: language 3 leaves 2, 9 and 11, and gender 1 then drops 2.
        QTest::newRow("language 3, gender 1") << 3 << 1 << QList<int> { 9, 11 };
        QTest::newRow("unknown language") << 8 << -1 << QList<int>();
    }

    void speakerIds()
    {
        QFETCH(int, language);
        QFETCH(int, gender);
        QFETCH(QList<int>, ids);
        // Out of order, with a repeated id.
        cacheSpeakers({ { 9, 3, 1 }, { 5, 1, 1 }, { 2, 3, 2 }, { 7, 2, 2 }, { 11, 3, 1 }, { 9, 3, 1 } });
        QCOMPARE(c->speakerIds(language, gender), ids);
    }

    void speakerLanguagesAndGenders()
    {
        cacheSpeakers({ { 1, 3, 2 }, { 2, 1, 1 }, { 3, 3, 1 }, { 4, 2, 2 } });
        // Speakers 1 and 3 share language 3, so it appears once, and it is sorted last although it
        // comes first in the list.
        QCOMPARE(c->speakerLanguages(), (QList<int> { 1, 2, 3 }));
        QCOMPARE(c->speakerGenders(3), (QList<int> { 1, 2 }));
        QCOMPARE(c->speakerGenders(1), (QList<int> { 1 }));
        QCOMPARE(c->speakerGenders(-1), (QList<int> { 1, 2 }));
        // The first speaker in list order names the language or gender.
        QCOMPARE(c->speakerLanguageName(3), QStringLiteral("language 3 of 1"));
        // Speaker 1 has gender 2, so speaker 2 is the first with gender 1 and gives the text.
        QCOMPARE(c->speakerGenderName(1), QStringLiteral("gender 1 of 2"));
        QCOMPARE(c->speakerLanguageName(4), QString());

        // The record found by id keeps its own texts: speaker 3 says "language 3 of 3", while the
        // lookup by language above gives "language 3 of 1".
        VoiceData found;
        QVERIFY(c->findSpeaker(3, found));
        QCOMPARE(found.id, 3);
        QCOMPARE(found.voiceCode, 30);
        QCOMPARE(found.name, QStringLiteral("voice 3"));
        QCOMPARE(found.language, 3);
        QCOMPARE(found.languageName, QStringLiteral("language 3 of 3"));
        QCOMPARE(found.gender, 1);
        QCOMPARE(found.genderName, QStringLiteral("gender 1 of 3"));
    }

    void languagesFirstEntryWins()
    {
        // The first and third entries share the code "en"; the later one must not replace
        // "English".
        const QJsonArray list { QJsonObject { { "name", "英语" }, { "nameEn", "English" }, { "language", "en" } },
                                QJsonObject { { "name", "中文" }, { "nameEn", "Chinese" }, { "language", "zh" } },
                                QJsonObject { { "name", "second" }, { "nameEn", "Second" }, { "language", "en" } } };
        dispatch<AccountCallbacks::LanguagesReply>(HttpCallbackPacketRaw::SourceLanguages, list);
        // Only the Chinese entry goes into the target list. That makes "en" a hit among the
        // sources and a miss among the targets, which shows that the two lists are kept apart.
        dispatch<AccountCallbacks::LanguagesReply>(HttpCallbackPacketRaw::TargetLanguages, QJsonArray { list.at(1) });

        TranslationLanguage found;
        QVERIFY(c->findSourceLanguage(QStringLiteral("en"), found));
        QCOMPARE(found.nameEn, QStringLiteral("English"));
        QVERIFY(c->findTargetLanguage(QStringLiteral("zh"), found));
        QCOMPARE(found.name, QStringLiteral("中文"));

        // Exact and case-sensitive; a miss leaves the output alone.
        TranslationLanguage untouched;
        untouched.name = QStringLiteral("mine");
        QVERIFY(!c->findSourceLanguage(QStringLiteral("EN"), untouched));
        QVERIFY(!c->findSourceLanguage(QString(), untouched));
        QVERIFY(!c->findTargetLanguage(QStringLiteral("en"), untouched));
        QCOMPARE(untouched.name, QStringLiteral("mine"));
    }
};

VORNELLE_TEST_MAIN_CORE(TestAccountLookups)
#include "tst_accountlookups.moc"
