#include "urlopener.h"

#include <QDesktopServices>

namespace {

// xdg-open behind QDesktopServices: the desktop's chosen browser.
class DesktopUrlOpener final : public UrlOpener
{
protected:
    bool openWebPage(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

UrlOpener *desktopUrlOpener()
{
    static DesktopUrlOpener opener;
    return &opener;
}
