/*
 * Hands out the registered navigator, or one whose methods do nothing while none is registered, so
 * callers need no null check.
 */
#include "navigator.h"

namespace {

class IdleNavigator final : public Navigator
{
public:
    void openFeature(int) override {}
    void openTaskTarget(int) override {}
    void showSettingPage(int) override {}
    void openChatConversation(const QString &) override {}
    void setNavigationChecked(bool, int) override {}
    void refreshTranslationSpeakers() override {}
    void refreshSettingWindow() override {}
    bool isConversationSuggestionVisible() const override { return false; }
    void switchLanguage(int) override {}
};

Navigator *s_registered = nullptr;

} // namespace

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{
}

Navigator::~Navigator()
{
    // Destroying an older navigator after another was registered leaves the newer one in place.
    if (s_registered == this)
        s_registered = nullptr;
}

Navigator *Navigator::instance()
{
    if (s_registered)
        return s_registered;
    // A pointer kept from here goes on doing nothing after a later setInstance(), so fetch the
    // instance anew for each use.
    static IdleNavigator idle;
    return &idle;
}

void Navigator::setInstance(Navigator *navigator)
{
    // Takes no ownership; null brings back the idle one.
    s_registered = navigator;
}
