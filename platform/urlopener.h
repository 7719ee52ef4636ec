#pragma once

#include <QString>
#include <QUrl>

// Opens a web page in the user's browser. Only http and https addresses with
// a host are handed on: page addresses come from the service, and any other
// scheme (file, a custom handler) would let it open local files or start
// programs. The desktop's opener is used unless a test installs its own.
class UrlOpener
{
public:
    virtual ~UrlOpener();

    // The installed opener, else the desktop's; never null.
    static UrlOpener *instance();
    // nullptr goes back to the desktop's opener.
    static void setInstance(UrlOpener *opener);

    // A valid http or https address with a host.
    static bool isWebPage(const QUrl &url);
    // The text parsed strictly; an empty QUrl when it is no web page.
    static QUrl parseWebPage(const QString &text);

    // False when the address was refused or the browser could not be started.
    bool open(const QUrl &url);

protected:
    // Called only with addresses isWebPage accepts.
    virtual bool openWebPage(const QUrl &url) = 0;
};
