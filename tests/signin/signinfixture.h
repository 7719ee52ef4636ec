#pragma once

#include "standinfixture.h"
#include "toastcollector.h"
#include "vornelle.h"
#include "wcodepage.h"
#include "wcommonedit.h"
#include "wloginui.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// The program's controller and login window against the stand-in service,
// started as main starts them. The server list offers three servers: the
// stand-in itself, one nobody answers and a second stand-in.
struct SigninFixture : StandinFixture
{
    StandinServer &service = server;
    StandinServer thirdServer;
    std::unique_ptr<QSignalSpy> pushStarts;
    int dialingReplies = 0;

    static constexpr int kCountdownTickMs = 5;

    // prepare may write "system.ini" before the store opens it.
    bool start(int language = 0, const std::function<void(QSettings &)> &prepare = {}, const QString &ini = {})
    {
        if (!thirdServer.start())
            return false;
        const auto signedOutStart = [&](QSettings &settings) {
            const QJsonArray servers {
                QJsonObject { { "domainName", "First" }, { "domainUrl", service.hostAndPort() } },
                QJsonObject { { "domainName", "Second" }, { "domainUrl", "127.0.0.1:9" } },
                QJsonObject { { "domainName", "Third" }, { "domainUrl", thirdServer.hostAndPort() } },
            };
            service.scriptReply(QStringLiteral("/api/common/domainList"), StandinReply::json(servers), -1);
            settings.setValue(QStringLiteral("Setting/language"), language);
            if (prepare)
                prepare(settings);
        };
        if (!StandinFixture::start(NoChosenServer | SignedOut, signedOutStart, ini))
            return false;
        // Catalogues are found by bare name in the working folder.
        QDir::setCurrent(qEnvironmentVariable("VORNELLE_BIN_DIR"));
        WCodePage::setCountdownInterval(kCountdownTickMs);

        Vornelle *controller = Vornelle::instance();
        QObject::connect(controller, &Vornelle::languageDataChanged, [this] { ++dialingReplies; });
        pushStarts = std::make_unique<QSignalSpy>(controller, &Vornelle::sig_startPushClient);
        controller->init();
        controller->showLoginWindow();
        // The hidden windows are built right after the login window's first
        // frame, which takes a while in a sanitizer build.
        if (!QTest::qWaitForWindowExposed(window()))
            return false;
        if (QTest::qWaitFor([this] { return dialingReplies >= 1 && domainCount() == 3; }, 20000))
            return true;
        qWarning("signed-out start incomplete: %d dialing-code replies, %d servers; shown: %s", dialingReplies,
                 domainCount(), qPrintable(takeToasts().join(QLatin1String(" | "))));
        return false;
    }

    void stop()
    {
        Vornelle::instance()->shutdown();
        StandinFixture::stop();
        thirdServer.stop();
    }

    static WLoginUI *window() { return Vornelle::instance()->loginUi(); }

    // The pages share object names: scope picks the page to look in.
    template <typename T>
    static T *find(const char *name, QWidget *scope = nullptr)
    {
        return (scope ? scope : window())->findChild<T *>(QLatin1String(name));
    }

    // The line edit of an input frame, or a plain line edit.
    static QLineEdit *field(const char *name, QWidget *scope = nullptr)
    {
        QWidget *widget = find<QWidget>(name, scope);
        if (auto *frame = qobject_cast<WCommonEdit *>(widget))
            return frame->lineEdit();
        return qobject_cast<QLineEdit *>(widget);
    }

    static void type(const char *name, const QString &text, QWidget *scope = nullptr)
    {
        QLineEdit *edit = field(name, scope);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void click(const char *name, QWidget *scope = nullptr)
    {
        QTest::mouseClick(find<QAbstractButton>(name, scope), Qt::LeftButton);
    }

    static int domainCount() { return find<QComboBox>("comboBox_domain")->count(); }

    // Waits for a toast on the login window, then takes them all.
    static QStringList toastsShown(int timeoutMs = 5000) { return ToastCollector::waitAndTake(window(), timeoutMs); }

    // The texts of the toasts on the login window, oldest first; they go
    // away with the call.
    static QStringList takeToasts() { return ToastCollector::take(window()); }

    // Signs out as the push channel does and waits for the login window.
    static bool signOut()
    {
        Vornelle::instance()->logout(false);
        return QTest::qWaitForWindowExposed(window());
    }
};
