#pragma once

// The page WSettingMainUi::openPage shows.
enum SettingPageType {
    SettingPage_ChatLibrary = 0, // Chat AI page, library tab
    SettingPage_VoiceTranslation = 1, // Voice AI page, Translation tab
    SettingPage_VoiceLibrary = 2, // Voice AI page, Voice Library tab
};
