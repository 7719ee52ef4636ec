#pragma once

// Request codes of the API layer: the first argument of
// SettingInterfaceBussiness::sig_common_replay, which carries every outcome
// that has no typed signal of its own.
enum Replay_Type {
    Replay_UserInfo = 0,
    Replay_InviteUser = 1,
    Replay_TeamMembers = 2,
    Replay_RemoveTeamMember = 3,
    Replay_Feedback = 4,
    Replay_ChatbotTemplates = 5,
    Replay_SoundFilters = 6,
    Replay_ChatHistory = 7,
    Replay_ChatbotTypes = 8,
    Replay_DeleteChatHistory = 9,
    Replay_SoundLibrary = 10,
    Replay_AddVoice = 11,
    Replay_EditVoice = 12,
    Replay_MyVoices = 13,
    Replay_DeleteVoice = 14,
    Replay_MyVoiceUrl = 15,
    Replay_LibraryVoiceUrl = 16,
    Replay_TransHistory = 17,
    Replay_DeleteTransHistory = 18,
    Replay_ChatRecord = 19,
};
