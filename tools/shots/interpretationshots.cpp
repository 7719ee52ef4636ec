// The interpretation window idle and streaming (with and without the source
// line), and the conversation assistant with a suggestion.
#include "shotscenes.h"

#include "navig_type.h"
#include "standinserver.h"
#include "standinwsreply.h"
#include "systemconfig.h"
#include "translation.h"
#include "vornelle.h"
#include "wconversationsuggestion.h"
#include "wsubtitle.h"
#include "wtranslationmain.h"

#include <QComboBox>
#include <QJsonObject>
#include <QPushButton>

namespace {

// Wraps one sentence and its translation as a TRAN result, the same envelope guide uses for
// suggestions. A final piece carries the type FIN, one still in progress carries MID.
QByteArray tran(const QString &src, const QString &dst, bool final)
{
    return StandinWsReply::result(QStringLiteral("TRAN"),
                                  QJsonObject { { QStringLiteral("src"), src },
                                                { QStringLiteral("dst"), dst },
                                                { QStringLiteral("type"), final ? "FIN" : "MID" } });
}

QByteArray guide(const QString &message, bool final)
{
    return StandinWsReply::result(
        QStringLiteral("CG"),
        QJsonObject { { QStringLiteral("message"), message }, { QStringLiteral("type"), final ? "FIN" : "MID" } });
}

// Works on the controller's own window, which lives on between languages, so the end of the scene
// has to undo what it changed: stop the translation, put the source-line setting back, close the
// talk panel and clear the subtitles.
void interpretationScenes(ShotContext &context)
{
    Vornelle *controller = Vornelle::instance();
    WTranslationMain *window = controller->translationMain();
    WConversationSuggestion *assistant = controller->conversationSuggestion();
    // Subtitles and suggestions are pushed down this one path; the event name inside each frame,
    // TRAN or CG, tells them apart.
    const QString st = QString::fromLatin1(Translation::kPath);
    window->hide();
    controller->slot_robot_nv_clicked(Navig_TranslationTalk);
    auto *source = window->findChild<QComboBox *>(QStringLiteral("cbSrc"));
    auto *target = window->findChild<QComboBox *>(QStringLiteral("cbDest"));
    // The language boxes fill while the event loop runs. Choosing earlier would search empty boxes
    // and find neither language.
    context.waitUntil([&] { return source->count() > 0 && target->count() > 1; }, 5000);
    // The canned sentences below are English turned into Chinese: the labels
    // over them must say so.
    source->setCurrentIndex(qMax(0, source->findData(QStringLiteral("en"))));
    // findData gives -1 for a code that is not in the box, and index -1 would leave the box with
    // no selection. qMax turns it into 0, the first entry.
    target->setCurrentIndex(qMax(0, target->findData(QStringLiteral("zh"))));
    window->move(40, 40);
    context.shoot(window, QStringLiteral("idle"));

    window->setShowSource(false);
    window->keyStartTranslate();
    // The pushes below wait for a conversation id, so that a conversation is open when they
    // arrive.
    context.waitUntil([&] { return !window->conversationId().isEmpty(); }, 5000);
    const QStringList sources { QStringLiteral("Good morning, everyone, and thank you for joining."),
                                QStringLiteral("Today we look at the launch plan for the spring."),
                                QStringLiteral("First, the schedule: the beta opens in two weeks") };
    const QStringList targets { QStringLiteral("大家早上好，感谢各位的参与。"),
                                QStringLiteral("今天我们来看一下春季的发布计划。"),
                                QStringLiteral("首先是时间安排：测试版将在两周后") };
    // With three sentences the final flag is 1 < 3, 2 < 3, then 3 < 3: the first two are finished
    // and the last stays MID, so the picture catches a sentence still being spoken.
    for (int i = 0; i < sources.size(); ++i)
        context.service.push(st, tran(sources.at(i), targets.at(i), i + 1 < sources.size()));
    context.waitUntil([&] { return window->subtitle()->entries().size() >= size_t(sources.size()); }, 5000);
    context.settle(1500);
    context.shoot(window, QStringLiteral("streaming"));

    window->setShowSource(true);
    context.settle(1500);
    context.shoot(window, QStringLiteral("streaming-source"));

    // The assistant is opened before its text is pushed. Both pieces are MID, and the wait below
    // ends at the first text to appear.
    window->findChild<QPushButton *>(QStringLiteral("pbAssistant"))->click();
    context.service.push(st, guide(QStringLiteral("You could ask: "), false));
    context.service.push(
        st, guide(QStringLiteral("\"Which features will the beta include, and who can join it?\""), false));
    context.waitUntil([&] { return !assistant->text().isEmpty(); }, 5000);
    assistant->move(300, 380);
    context.shoot(assistant, QStringLiteral("assistant"));
    context.shoot(window, QStringLiteral("assistant-button"));

    assistant->closeCBtnClicked();
    // The same call that started the translation now stops it. The wait compares the button with
    // the window's own translation of the label, so it works in both languages.
    window->keyStartTranslate();
    context.waitUntil(
        [&] {
            return window->findChild<QPushButton *>(QStringLiteral("stopBtn"))->text() != window->tr("Stop Translate");
        },
        3000);
    // The pictures forced the source line off and then on; this returns to the configured choice,
    // where 2 means shown.
    window->setShowSource(SystemConfig::instance()->getTransSD() == 2);

    // The AI Talk panel opened below the subtitles.
    auto *talk = window->findChild<QPushButton *>(QStringLiteral("pb_speech"));
    talk->click();
    context.settle(500);
    context.shoot(window, QStringLiteral("talk-panel"));
    talk->click();
    window->close();
    window->clearSubtitle();
}

} // namespace

VORNELLE_SHOT_SCENES("interpretation", interpretationScenes);
