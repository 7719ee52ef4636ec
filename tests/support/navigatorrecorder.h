#pragma once

#include "navigator.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// A navigator that keeps what the windows asked of the shell; register it
// with Navigator::setInstance for the life of a test (RecordingNavigator
// does that itself). A language switch is applied through the callback, if
// the test gives one.
class NavigatorRecorder : public Navigator
{
public:
    QList<int> features;
    QList<int> taskTargets;
    QList<int> settingPages;
    QStringList conversations;
    QList<QPair<bool, int>> marks; // (on, Navig_Type)
    QList<int> languages;
    int settingWindowRefreshes = 0;
    int speakerRefreshes = 0;
    std::function<void(int)> onSwitchLanguage;

    void openFeature(int type) override { features << type; }
    void openTaskTarget(int taskId) override { taskTargets << taskId; }
    void showSettingPage(int pageType) override { settingPages << pageType; }
    void openChatConversation(const QString &conversationId) override { conversations << conversationId; }
    void setNavigationChecked(bool on, int type) override { marks << qMakePair(on, type); }
    void refreshTranslationSpeakers() override { ++speakerRefreshes; }
    void refreshSettingWindow() override { ++settingWindowRefreshes; }
    bool isConversationSuggestionVisible() const override { return false; }
    void switchLanguage(int language) override
    {
        languages << language;
        if (onSwitchLanguage)
            onSwitchLanguage(language);
    }

    void clear()
    {
        features.clear();
        taskTargets.clear();
        settingPages.clear();
        conversations.clear();
        marks.clear();
        languages.clear();
        settingWindowRefreshes = 0;
        speakerRefreshes = 0;
    }
};
