/*
 * Vets, opens and extends web addresses, keeping no state between calls. The text entry points
 * trim and strictly parse what they get and end in open(), which passes on only what isWebPage()
 * accepts. Refusal and failure both come back as false, which openTextOrSay() turns into a
 * message. withQueryItem() stands apart: it opens nothing and only computes a URL.
 */
#include "webpageopener.h"

#include "aidebug.h"
#include "urlopener.h"
#include "wtip.h"

#include <QDebug>
#include <QUrlQuery>

bool WebPageOpener::isWebPage(const QUrl &url)
{
    return UrlOpener::isWebPage(url);
}

bool WebPageOpener::open(const QUrl &url)
{
    if (!isWebPage(url)) {
        // The address itself may carry a token; only its scheme is logged.
        qWarning() << "Not opening a page with scheme" << url.scheme();
        AiDebug::log(QStringLiteral("Not opening a page with scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    return UrlOpener::instance()->open(url);
}

bool WebPageOpener::openText(const QString &address)
{
    return open(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool WebPageOpener::openTextOrSay(QWidget *window, const QString &address)
{
    const QString shown = address.trimmed();
    // Empty text is never parsed, so it causes no refusal in the log and gets its own message
    // below.
    if (!shown.isEmpty() && openText(shown))
        return true;
    WTip::showMessage(window,
                      shown.isEmpty() ? tr("The address of this page is not known yet. Please try again later.")
                                      : tr("The page could not be opened in a web browser: %1").arg(shown));
    return false;
}

QUrl WebPageOpener::withQueryItem(QUrl url, const QString &key, const QString &value)
{
    // Fully encoded first: QUrlQuery keeps "+" as written (a page would read a
    // space) and decodes "%XX" sequences it is given.
    const QString encodedKey = QString::fromLatin1(QUrl::toPercentEncoding(key));
    QString encodedValue = QString::fromLatin1(QUrl::toPercentEncoding(value));
    if (encodedValue.isNull())
        encodedValue = QStringLiteral(""); // a null value would drop the "="
    if (url.hasFragment()) {
        const QString fragment = url.fragment(QUrl::FullyEncoded);
        const int mark = fragment.indexOf(QLatin1Char('?'));
        // With the fragment "/account/package?a=1" mark is 16: the query starts as a=1, the route
        // is "/account/package", and adding k with v gives "/account/package?a=1&k=v".
        QUrlQuery query(mark < 0 ? QString() : fragment.mid(mark + 1));
        query.addQueryItem(encodedKey, encodedValue);
        const QString route = mark < 0 ? fragment : fragment.left(mark);
        url.setFragment(route + QLatin1Char('?') + query.toString(QUrl::FullyEncoded), QUrl::TolerantMode);
    } else {
        QUrlQuery query(url);
        query.addQueryItem(encodedKey, encodedValue);
        url.setQuery(query);
    }
    return url;
}
