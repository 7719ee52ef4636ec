#pragma once

#include "accountrequests.h"
#include "capturescreen.h"
#include "fakedesktopgrabber.h"
#include "navigator.h"
#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

// Rows of replies in the tests' tables.
Q_DECLARE_METATYPE(StandinReply)

// Records what the overlay asks of the shell.
class RecordingNavigator : public Navigator
{
public:
    // One (on, type) pair per setNavigationChecked() call, in call order.
    std::vector<std::pair<bool, int>> marks;

    void openFeature(int) override {}
    void openTaskTarget(int) override {}
    void showSettingPage(int) override {}
    void openChatConversation(const QString &) override {}
    void setNavigationChecked(bool on, int type) override { marks.emplace_back(on, type); }
    void refreshTranslationSpeakers() override {}
    void refreshSettingWindow() override {}
    bool isConversationSuggestionVisible() const override { return false; }
    void switchLanguage(int) override {}
};

// The account requests against the stand-in, signed in; a generated desktop.
struct CaptureFixture
{
    StandinServer service;
    RecordingNavigator navigator;

    bool start()
    {
        if (!service.start())
            return false;
        const QString path = TestEnvironment::configFolder() + QStringLiteral("/system.ini");
        {
            // QSettings writes its pending values when destroyed, so this inner scope must close
            // before init() reads the file.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Setting/host"), service.baseUrl());
            settings.setValue(QStringLiteral("Setting/language"), 0);
        }
        if (!SystemConfig::instance()->init(path))
            return false;
        SessionState::setAccessToken(service.issueToken());
        AccountRequests::instance()->init();
        Navigator::setInstance(&navigator);
        return true;
    }

    void stop()
    {
        // The installed pointer is the address of a member, so it must be withdrawn before the
        // fixture goes.
        Navigator::setInstance(nullptr);
        AccountRequests::instance()->stop();
        service.stop();
    }
};

// Mouse input straight to the overlay, buttons held as a user holds them.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons still down after an event: a release carries none, while a move
    // carries the held button here and NoButton as its cause.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void drag(QWidget *widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button);
    // A drag from (10, 10) to (50, 30) moves through (30, 20) first.
    const QPoint half = (from + to) / 2;
    sendMouse(widget, QEvent::MouseMove, half, button);
    sendMouse(widget, QEvent::MouseMove, to, button);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button);
}
