// The speech generation window and the AI Talk panel: idle, talking with
// "Auto" on and off.

#include "shotscenes.h"

#include "accountrequests.h"
#include "streamingclients.h"
#include "voicechoice.h"
#include "voicecompositor.h"
#include "voicemeeterroute.h"
#include "vornelle.h"
#include "waitalkpanel.h"
#include "wspeechgenerationui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The dark translucent ground of the interpretation window the panel sits on.
class DarkHost : public QWidget
{
protected:
    // The host's translucent background leaves the corners outside the rounded rectangle
    // see-through. An alpha of 235 out of 255 lets a little show through the rest.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(24, 26, 32, 235));
        painter.drawRoundedRect(rect(), 16, 16);
    }
};

void speechWindow(ShotContext &context)
{
    WSpeechGenerationUi *window = Vornelle::instance()->speechGenerationUi();
    window->openFromNavigation(2);
    // A code of -1 means that no voice is chosen yet, so the picture waits for the voice list.
    context.waitUntil([window] { return window->voiceChoice()->currentVoiceCode() != -1; }, 5000);
    // The window belongs to the controller and still holds the text set during the previous
    // language's run.
    window->findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
    context.shoot(window, QStringLiteral("window-empty"));
    window->findChild<QTextEdit *>(QStringLiteral("textEdit"))
        ->setPlainText(QObject::tr("Good morning everyone, thank you for joining today's meeting. "
                                   "Let us begin with a short review of last week's results."));
    context.shoot(window, QStringLiteral("window"));
    window->hide();
}

// Each pass builds a new host and panel but shares one voice client, which therefore has to be
// stopped before the next pass. The route's two hooks are replaced for the whole function and
// reset at the end.
void talkPanel(ShotContext &context)
{
    // A route is there and no sound plays while the pictures are taken.
    VoiceMeeterRoute::setDeviceLister([](bool) {
        return QList<VoiceMeeterRoute::Device> { { QStringLiteral("VoiceMeeter_Input"),
                                                   QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)") } };
    });
    // A default QAudioDeviceInfo is a null device, so there is nothing to play to.
    VoiceMeeterRoute::setDeviceResolver([](bool, const QString &) { return QAudioDeviceInfo(); });
    VoiceCompositor *client = StreamingClients::instance()->voiceCompositor();

    for (const bool automatic : { false, true }) {
        DarkHost host;
        host.setAttribute(Qt::WA_TranslucentBackground);
        host.resize(1034, 300);
        auto *target = new QComboBox(&host);
        auto *panel = new WAiTalkPanel(&host, client);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(24, 16, 24, 16);
        layout->addWidget(panel);
        target->hide();
        // The panel reads its time from this variable, which moves only when the scene moves it:
        // 1300 at the click on pb_start and 2600 at the click on pb_send.
        qint64 now = 0;
        panel->setClock([&now] { return now; });
        panel->setTargetLanguageBox(target);
        bool languages = false;
        // The callback only notes that the reply has come; the languages themselves are read from
        // targetLanguages() afterwards. The wait below needs both this reply and a chosen voice.
        AccountRequests::instance()->getTargetLanguageList(
            [&](int, const QString &, std::vector<TranslationLanguage>) { languages = true; });
        panel->refreshVoiceList();
        context.waitUntil([&] { return languages && panel->voiceChoice()->currentVoiceCode() != -1; }, 5000);
        for (const TranslationLanguage &language : AccountRequests::instance()->targetLanguages())
            target->addItem(language.nameEn);
        // Takes the second language when there is one. With five entries this gives 1, with a
        // single entry 0, and with none -1, which means no selection.
        target->setCurrentIndex(qMin(1, target->count() - 1));
        host.show();
        if (!automatic)
            context.shoot(&host, QStringLiteral("panel-idle"));

        // The mode is set before talking starts, so the whole pass runs with "Auto" either on or
        // off.
        panel->findChild<QCheckBox *>(QStringLiteral("cbAutoSend"))->setChecked(automatic);
        now += 1300;
        panel->findChild<QPushButton *>(QStringLiteral("pb_start"))->click();
        context.waitUntil([client] { return client->isRunning(); }, 5000);
        context.settle(300);
        // Calling the tick by hand moves the talk clock on 83 steps without waiting for them in
        // real time.
        for (int i = 0; i < 83; ++i)
            panel->onTalkClockTick();
        // Hands the panel a translation directly, so no interpretation has to be running.
        panel->Sp_TranslationReceived(QObject::tr("Could we move the review to Thursday afternoon?"), QString(), 1);
        context.shoot(&host, automatic ? QStringLiteral("panel-talking-auto") : QStringLiteral("panel-talking-manual"));
        // Only the manual pass presses the send button, so panel-sent exists once per language.
        if (!automatic) {
            now += 1300;
            panel->findChild<QPushButton *>(QStringLiteral("pb_send"))->click();
            context.shoot(&host, QStringLiteral("panel-sent"));
        }
        // Stopped while the panel still exists, and the wait lets the start button leave its
        // playing state before the host is destroyed at the end of the pass.
        client->stop();
        context.waitUntil(
            [panel] { return !panel->findChild<QPushButton *>(QStringLiteral("pb_start"))->property("play").toBool(); },
            3000);
    }
    // Empty functions take out the replacements, whose effect would otherwise outlast this scene.
    VoiceMeeterRoute::setDeviceLister({});
    VoiceMeeterRoute::setDeviceResolver({});
}

void speechScenes(ShotContext &context)
{
    speechWindow(context);
    talkPanel(context);
}

} // namespace

VORNELLE_SHOT_SCENES("speech", speechScenes);
