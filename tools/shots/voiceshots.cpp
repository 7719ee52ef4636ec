// The Voice AI settings: every tab, the add and edit dialogs and the level
// meter in two frames.

#include "shotscenes.h"

#include "qaddvoicedlg.h"
#include "weditvoicedlg.h"
#include "wmyvoicemodel.h"
#include "wmyvoicepage.h"
#include "wnavbarbutton.h"
#include "wsoundbotmainui.h"
#include "wsoundsourcepage.h"
#include "wvoicelibpage.h"
#include "wvoicelibwidget.h"

#include <QPushButton>
#include <QTimer>

namespace {

void voiceScenes(ShotContext &shots)
{
    WSoundBotMainUi shell;
    shell.resize(830, 660);
    shell.show();
    const auto tab
        = [&shell](int n) { return shell.findChild<WNavbarButton *>(QStringLiteral("pb_sound_page%1").arg(n)); };
    shots.settle(300);
    shots.shoot(&shell, QStringLiteral("sound-source"));

    // The meter follows the levels the capture reports; two of them here.
    auto *source = shell.findChild<WSoundSourcePage *>();
    source->findChild<QPushButton *>(QStringLiteral("pbMic"))->click();
    // A silent test microphone would report its own levels over these.
    source->micCapture().EndMic();
    shots.settle(100);
    source->slot_micLevel(-4);
    shots.shoot(&shell, QStringLiteral("meter-1"));
    source->slot_micLevel(-11);
    shots.shoot(&shell, QStringLiteral("meter-2"));

    tab(2)->click();
    shots.shoot(&shell, QStringLiteral("translation"));

    tab(3)->click();
    auto *library = shell.findChild<WVoiceLibPage *>();
    shots.waitUntil([library] { return library->cards().first()->voiceLibId() != 0; }, 5000);
    shots.shoot(&shell, QStringLiteral("voice-library"));

    // The add dialog is modal: pictured from inside its loop.
    QAddVoiceDlg *add = library->addDialog();
    QTimer::singleShot(300, add, [&shots, add] {
        shots.shoot(add, QStringLiteral("add-dialog"));
        add->close();
    });
    library->slot_addVoice(library->cards().first()->voiceLibId(), QStringLiteral("Amy 1"));

    tab(4)->click();
    auto *mine = shell.findChild<WMyVoicePage *>();
    shots.waitUntil([mine] { return mine->cards().first()->voiceId() != 0; }, 5000);
    shots.shoot(&shell, QStringLiteral("my-voice"));
    mine->cards().first()->findChild<QPushButton *>(QStringLiteral("pb_edit"))->click();
    shots.shoot(mine->editDialog(), QStringLiteral("edit-dialog"));
    mine->editDialog()->close();

    tab(5)->click();
    shots.shoot(&shell, QStringLiteral("history"));
}

} // namespace

VORNELLE_SHOT_SCENES("voice", voiceScenes);
