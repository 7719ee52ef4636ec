#pragma once

#include "navigator.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A navigator that keeps what the windows asked of the shell; register it
// with Navigator::setInstance for the life of a test.
class NavigatorRecorder : public Navigator
{
public:
    QList<int> features;
    QList<int> settingPages;
    QStringList conversations;
    QList<QPair<bool, int>> marks; // (on, Navig_Type)

    void openFeature(int type) override { features << type; }
    void openTaskTarget(int) override {}
    void showSettingPage(int pageType) override { settingPages << pageType; }
    void openChatConversation(const QString &conversationId) override { conversations << conversationId; }
    void setNavigationChecked(bool on, int type) override { marks << qMakePair(on, type); }
    void refreshTranslationSpeakers() override {}
    void refreshSettingWindow() override {}
    bool isConversationSuggestionVisible() const override { return false; }
    void switchLanguage(int) override {}

    void clear()
    {
        features.clear();
        settingPages.clear();
        conversations.clear();
        marks.clear();
    }
};
