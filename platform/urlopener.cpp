/*
 * Checks addresses before they reach a browser and picks the opener that gets them. open() passes
 * an address to the virtual openWebPage() only if isWebPage() accepts it, so implementations need
 * no check of their own.
 */
#include "urlopener.h"

#include <atomic>

UrlOpener *desktopUrlOpener();

namespace {

std::atomic<UrlOpener *> installed { nullptr };

} // namespace

UrlOpener::~UrlOpener()
{
    UrlOpener *self = this;
    // Clears the pointer only if it still names this object; an opener installed later stays in
    // place.
    installed.compare_exchange_strong(self, nullptr);
}

UrlOpener *UrlOpener::instance()
{
    UrlOpener *opener = installed.load();
    return opener ? opener : desktopUrlOpener();
}

void UrlOpener::setInstance(UrlOpener *opener)
{
    installed.store(opener);
}

bool UrlOpener::isWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QUrl UrlOpener::parseWebPage(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return isWebPage(url) ? url : QUrl();
}

bool UrlOpener::open(const QUrl &url)
{
    return isWebPage(url) && openWebPage(url);
}
