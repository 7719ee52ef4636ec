#pragma once

#include "navigator.h"

#include <QList>
#include <QString>

#include <functional>

// Installs itself as the windows' navigator for its lifetime and records
// every request a window makes of the shell. A language switch is applied
// through the callback, if the test gives one.
class RecordingNavigator : public Navigator
{
public:
    RecordingNavigator() { Navigator::setInstance(this); }
    ~RecordingNavigator() override { Navigator::setInstance(nullptr); }

    QList<int> openedFeatures;
    QList<int> taskTargets;
    QList<int> settingPages;
    QStringList conversations;
    QList<int> languages;
    int settingWindowRefreshes = 0;
    int speakerRefreshes = 0;
    std::function<void(int)> onSwitchLanguage;

    void openFeature(int type) override { openedFeatures.append(type); }
    void openTaskTarget(int taskId) override { taskTargets.append(taskId); }
    void showSettingPage(int pageType) override { settingPages.append(pageType); }
    void openChatConversation(const QString &conversationId) override { conversations.append(conversationId); }
    void setNavigationChecked(bool, int) override {}
    void refreshTranslationSpeakers() override { ++speakerRefreshes; }
    void refreshSettingWindow() override { ++settingWindowRefreshes; }
    bool isConversationSuggestionVisible() const override { return false; }
    void switchLanguage(int language) override
    {
        languages.append(language);
        if (onSwitchLanguage)
            onSwitchLanguage(language);
    }
};
