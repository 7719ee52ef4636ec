/*
 * Creates a toast per call, then sets its text and position before showing it.
 */
#include "wtip.h"

#include <QGuiApplication>
#include <QScreen>

WTip::WTip(QWidget *parent)
    : FadingToast(parent, 10, Ending::DeleteSelf, true)
{
}

void WTip::showMessage(QWidget *parent, const QString &text)
{
    auto *tip = new WTip(parent);
    tip->setText(text.isEmpty() ? tr("The server is abnormal,please contact the administrator") : text);
    QRect area;
    if (parent && parent->window()->isVisible())
        area = parent->window()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither a visible window nor a screen, area stays a null QRect and the toast is shown
    // unmoved.
    if (area.isValid())
        tip->move(area.center() - tip->rect().center());
    tip->show();
}
