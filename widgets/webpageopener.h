#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QWidget;

// Opens web pages through the platform's UrlOpener. Only http and https
// addresses with a host are handed on: page addresses come from the service,
// and any other scheme would let it start local programs or open local files.
// A refused address is noted on the debug hub.
class WebPageOpener
{
    Q_DECLARE_TR_FUNCTIONS(WebPageOpener)

public:
    static bool isWebPage(const QUrl &url);
    // False when the address was refused or the desktop could not open it.
    static bool open(const QUrl &url);
    // An address as the service sent it, parsed strictly.
    static bool openText(const QString &address);
    // openText, and when the page cannot be opened (no address yet, no
    // browser) a toast over window says so, with the address: the user can
    // open it by hand. For addresses that carry no token.
    static bool openTextOrSay(QWidget *window, const QString &address);

    // The address with one query item added, key and value percent-encoded.
    // A page that routes by its fragment ("/#/account/package") reads the
    // query inside the fragment, so the item goes there.
    static QUrl withQueryItem(QUrl url, const QString &key, const QString &value);
};
