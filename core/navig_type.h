#pragma once

#include <QMetaType>

// The controller's navigation codes: what the floating window, its popup and
// tray menu, and the main window's home cards ask for. Based on int so that
// a window registered with a code of its own beyond these is a valid value.
enum Navig_Type : int {
    Navig_AIChat = 0,
    Navig_TranslationTalk = 1,
    Navig_SpeechGeneration = 2,
    Navig_SystemSetting = 3,
    Navig_ChatbotSetting = 4,
    Navig_Quit = 5,
    Navig_ScreenShot = 6,
};

Q_DECLARE_METATYPE(Navig_Type)
