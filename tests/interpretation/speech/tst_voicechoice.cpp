// The shared voice chooser over the speaker cache: what the three boxes hold
// after a fill and after each choice.

#include "speechfixture.h"
#include "testmain.h"
#include "voicechoice.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

using Voice = SpeechFixture::Voice;
using Voices = QList<Voice>;
using Ids = QList<int>;
// Test data columns are stored in a QVariant, which needs this declaration for a type of our own.
// Ids gets by without one, because Qt covers a QList of int itself.
Q_DECLARE_METATYPE(Voices)

class TestVoiceChoice : public QObject
{
    Q_OBJECT

    SpeechFixture m_fixture;

    // Language A (1) has voices 1 and 3 of gender 1 and voice 2 of gender 2;
    // language B (2) has voice 4 of gender 2.
    static Voices twoLanguages()
    {
        // Voice 3 stands before voice 1 on purpose: the rows below expect 1, 3, 2, so the reply's
        // own order must not show through.
        return { { 3, 303, "A-one-b", 1, "A", 1, "Female" },
                 { 1, 301, "A-one-a", 1, "A", 1, "Female" },
                 { 2, 302, "A-two", 1, "A", 2, "Male" },
                 { 4, 404, "B-two", 2, "B", 2, "Male" } };
    }

    // The order of the members counts. The three boxes are built before choice takes their
    // addresses, and they are destroyed after it.
    struct Boxes
    {
        QComboBox language, gender, voice;
        VoiceChoice choice { &language, &gender, &voice };
    };

    // True when the reply came within five seconds and the server saw exactly one request more
    // than before. A list served from memory would leave the count unchanged and fail the second
    // half.
    bool fill(Boxes &boxes, const Voices &voices, int code = 200)
    {
        m_fixture.scriptSpeakers(voices, code);
        const int before = m_fixture.server.requestCount(QStringLiteral("/api/config/getSpeakers"));
        bool answered = false;
        AccountRequests::instance()->getSpeakers([&](int c, const QString &m, std::vector<VoiceData> l) {
            // The reply is passed on whatever its code is, so a refused list takes the same way
            // into the chooser as a good one.
            boxes.choice.onSpeakersReply(c, m, l);
            answered = true;
        });
        return QTest::qWaitFor([&] { return answered; }, 5000)
            && m_fixture.server.requestCount(QStringLiteral("/api/config/getSpeakers")) == before + 1;
    }

    // A step such as "gender=2" names a box and the id of the item to pick. Any other name than
    // language or gender means the voice box.
    static void apply(Boxes &boxes, const QString &step)
    {
        const QStringList parts = step.split(QLatin1Char('='));
        QComboBox *box = parts[0] == QLatin1String("language") ? &boxes.language
            : parts[0] == QLatin1String("gender")              ? &boxes.gender
                                                               : &boxes.voice;
        // The number is looked up in the items' data and is not a row: "language=2" picks the item
        // whose id is 2, wherever it stands. An id that is not in the box gives -1, which clears
        // the selection.
        box->setCurrentIndex(box->findData(parts[1].toInt()));
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }
    void cleanupTestCase() { m_fixture.stop(); }

    void choices_data()
    {
        QTest::addColumn<Voices>("voices");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Ids>("languages");
        QTest::addColumn<Ids>("genders");
        QTest::addColumn<Ids>("voiceIds");
        QTest::addColumn<int>("currentVoice");
        QTest::addColumn<int>("voiceCode");

        // Gender 1 is current after a fill, so its voices 1 and 3 lead. Voice 2 of the other
        // gender follows them and can still be picked.
        QTest::newRow("fill: first gender's voices, then the language's others")
            << twoLanguages() << QStringList() << Ids { 1, 2 } << Ids { 1, 2 } << Ids { 1, 3, 2 } << 1 << 301;
        QTest::newRow("a gender leaves only its voices")
            << twoLanguages() << QStringList { "gender=2" } << Ids { 1, 2 } << Ids { 1, 2 } << Ids { 2 } << 2 << 302;
        // Language B knows gender 2 alone, so the gender box shrinks to one entry along with the
        // voices.
        QTest::newRow("then language B: its gender, its voice")
            << twoLanguages() << QStringList { "gender=2", "language=2" } << Ids { 1, 2 } << Ids { 2 } << Ids { 4 } << 4
            << 404;
        // Voice 2 can be chosen straight from the unfiltered list. The result equals that of the
        // "gender=2" row.
        QTest::newRow("a voice of the other gender switches the gender")
            << twoLanguages() << QStringList { "voice=2" } << Ids { 1, 2 } << Ids { 1, 2 } << Ids { 2 } << 2 << 302;
        // Nothing is remembered from the first visit: the list is again the unfiltered 1, 3, 2
        // with voice 1 chosen.
        QTest::newRow("back to language A starts over") << twoLanguages() << QStringList { "language=2", "language=1" }
                                                        << Ids { 1, 2 } << Ids { 1, 2 } << Ids { 1, 3, 2 } << 1 << 301;
        // Voice 1 belongs to the nameless language and so cannot be reached; the choice falls on
        // voice 2 with code 22.
        QTest::newRow("a language without a name gets no entry")
            << Voices { { 1, 11, "Nameless", 1, "", 1, "Female" }, { 2, 22, "Named", 2, "B", 1, "Female" } }
            << QStringList() << Ids { 2 } << Ids { 1 } << Ids { 2 } << 2 << 22;
        // Unlike a voice of a nameless language, voice 1 stays in the list here. It just comes
        // after the voice of the current gender, hence 2, 1.
        QTest::newRow("a gender without a name gets no entry")
            << Voices { { 1, 11, "Unsexed", 1, "A", 3, "" }, { 2, 22, "Female", 1, "A", 1, "Female" } } << QStringList()
            << Ids { 1 } << Ids { 1 } << Ids { 2, 1 } << 2 << 22;
        // With nothing to choose, both the id and the code are -1.
        QTest::newRow("an empty list") << Voices() << QStringList() << Ids() << Ids() << Ids() << -1 << -1;
    }

    void choices()
    {
        QFETCH(Voices, voices);
        QFETCH(QStringList, steps);
        Boxes boxes;
        QVERIFY(fill(boxes, voices));
        // The steps run in order on the same boxes, and each one takes effect before the next.
        // That is why the results are compared without a wait.
        for (const QString &step : steps)
            apply(boxes, step);
        QTEST(SpeechFixture::ids(&boxes.language), "languages");
        QTEST(SpeechFixture::ids(&boxes.gender), "genders");
        QTEST(SpeechFixture::ids(&boxes.voice), "voiceIds");
        QTEST(boxes.choice.currentVoiceId(), "currentVoice");
        QTEST(boxes.choice.currentVoiceCode(), "voiceCode");
    }

    void aRefusedListLeavesTheBoxesEmpty()
    {
        Boxes boxes;
        QVERIFY(fill(boxes, twoLanguages()));
        // The boxes are emptied first, so the zeros below show that the refused reply added
        // nothing, although it is scripted with the same voices.
        boxes.choice.clear();
        QVERIFY(fill(boxes, twoLanguages(), 500));
        QCOMPARE(boxes.language.count(), 0);
        QCOMPARE(boxes.gender.count(), 0);
        QCOMPARE(boxes.voice.count(), 0);
        QCOMPARE(boxes.choice.currentVoiceCode(), -1);
    }

    void refreshEmptiesAndAsksAgain()
    {
        Boxes boxes;
        QVERIFY(fill(boxes, twoLanguages()));
        m_fixture.scriptSpeakers({ { 9, 909, "Only", 5, "E", 1, "Female" } });
        boxes.choice.refresh();
        // Checked before the event loop runs again, so the new reply cannot have arrived:
        // refresh() itself must have emptied the box.
        QCOMPARE(boxes.voice.count(), 0);
        QTRY_COMPARE(SpeechFixture::ids(&boxes.voice), Ids { 9 });
        QCOMPARE(boxes.choice.currentVoiceCode(), 909);
    }
};

VORNELLE_TEST_MAIN_GUI(TestVoiceChoice)
#include "tst_voicechoice.moc"
