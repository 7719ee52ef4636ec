// Screen translation: the overlay with a selection, its handles, the toolbar
// and the busy window; the translated view; the captured view with the copy
// tip. The desktop under the overlay is a drawn one, so that every run looks
// the same.
#include "shotscenes.h"

#include "capturescreen.h"
#include "ctcopytip.h"
#include "ctoolwgt.h"
#include "ctsubwidget.h"
#include "desktopgrabber.h"
#include "navig_type.h"
#include "standinserver.h"
#include "windowregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QSize kDesktop(1280, 800);
const QRect kSelection(300, 210, 520, 190);

// Hands out the same fixed picture on each call in place of the real screen. The geometry starts
// at 0,0 with the size of the picture, so a point in the picture and a point on the desktop have
// the same coordinates.
class DrawnDesktop : public DesktopGrabber
{
public:
    DesktopPicture grab() override
    {
        QImage image(kDesktop, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, kDesktop.width(), kDesktop.height());
        sky.setColorAt(0, QColor(38, 70, 120));
        sky.setColorAt(1, QColor(90, 50, 130));
        painter.fillRect(image.rect(), sky);
        const QRect window(220, 120, 760, 460);
        painter.fillRect(window, QColor(252, 252, 252));
        // A strip 32 pixels high over the top of the window serves as its title bar; the caption
        // is centred vertically in the same height.
        painter.fillRect(QRect(window.topLeft(), QSize(window.width(), 32)), QColor(232, 234, 240));
        painter.setPen(QColor(60, 60, 60));
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 11));
        painter.drawText(QRect(window.left() + 14, window.top(), 400, 32), Qt::AlignVCenter,
                         QStringLiteral("新闻 - 阅读器"));
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 20));
        painter.setPen(QColor(20, 20, 20));
        const QStringList lines { QStringLiteral("你好，世界"), QStringLiteral("欢迎使用屏幕翻译"),
                                  QStringLiteral("选中一段文字，即可看到译文"),
                                  QStringLiteral("今天天气很好，我们去公园散步吧。") };
        // drawText() with a point takes the baseline, hence the 30 added below. With the window's
        // top at 120, the baselines are 220, 282, 344 and 406.
        int y = window.top() + 70;
        for (const QString &line : lines) {
            painter.drawText(QPoint(window.left() + 110, y + 30), line);
            y += 62;
        }
        // The painter must let go of the image before it is converted.
        painter.end();
        DesktopPicture picture;
        picture.pixmap = QPixmap::fromImage(image);
        picture.geometry = QRect(QPoint(0, 0), kDesktop);
        return picture;
    }
};

// Fills in the buttons as Qt does: a move names no causing button but has the left one held, and a
// release names the left one with none held any more. sendEvent() returns after the widget has
// handled the event.
void mouse(QWidget *widget, QEvent::Type type, QPoint pos)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The overlay with the tool windows that lie over it, as the screen shows them.
QPixmap screen(CaptureScreen *overlay, const QList<QWidget *> &above)
{
    // grab() renders the overlay and its children only. Separate windows are missing from it and
    // are painted on top below.
    QPixmap picture = overlay->grab();
    QPainter painter(&picture);
    // Later entries cover earlier ones. A top-level window's pos() is in screen coordinates: with
    // the overlay at 100,50, a window at 400,300 is drawn at 300,250.
    for (QWidget *window : above) {
        if (window->isVisible())
            painter.drawPixmap(overlay->mapFromGlobal(window->pos()), window->grab());
    }
    return picture;
}

// The context takes pictures of widgets, so the composed picture is wrapped in a label of the same
// size.
void shootScreen(ShotContext &context, CaptureScreen *overlay, const QList<QWidget *> &above, const QString &name)
{
    context.settle(150);
    QLabel label;
    const QPixmap picture = screen(overlay, above);
    label.setPixmap(picture);
    label.resize(picture.size());
    // Must be set before show(): the label then counts as visible for Qt, but no window appears on
    // the screen.
    label.setAttribute(Qt::WA_DontShowOnScreen);
    label.show();
    context.shoot(&label, name);
}

// Makes two rounds over the same selection: one with a delayed reply to catch the busy window, one
// with the normal answer. Takes no pictures if the registry has no CaptureScreen under this entry.
// The waits do not report a timeout; the scene goes on regardless.
void captureScenes(ShotContext &context)
{
    auto *overlay = qobject_cast<CaptureScreen *>(WindowRegistry::instance().window(Navig_ScreenShot));
    if (!overlay)
        return;
    DrawnDesktop desktop;
    // Set before the overlay opens, so that it finds the drawn desktop and not the real one.
    DesktopGrabber::setInstance(&desktop);
    overlay->openFromNavigation(Navig_ScreenShot);
    context.waitUntil([overlay] { return overlay->isVisible(); }, 3000);
    // The language lists arrive with the first opening.
    context.waitUntil([overlay] { return !overlay->toolbar()->targetLanguage().isEmpty(); }, 3000);

    // Held back, so that the busy window shows.
    context.service.scriptReply(QStringLiteral("/business/ocr/translate"),
                                StandinReply::failure(500, QString()).delayed(4000));
    // This is 820,400. QRect::bottomRight() would give 819,399, one pixel short in each direction.
    const QPoint end = kSelection.topLeft() + QPoint(kSelection.width(), kSelection.height());
    mouse(overlay, QEvent::MouseButtonPress, kSelection.topLeft());
    mouse(overlay, QEvent::MouseMove, kSelection.center());
    mouse(overlay, QEvent::MouseMove, end);
    mouse(overlay, QEvent::MouseButtonRelease, end);
    // The three pictures that follow have to be taken within the 4000 ms for which the reply is
    // held back.
    context.waitUntil([overlay] { return overlay->busyWindow()->isVisible(); }, 3000);
    context.settle(300);
    shootScreen(context, overlay, { overlay->busyWindow() }, QStringLiteral("busy"));
    context.shoot(overlay->toolbar(), QStringLiteral("toolbar"));
    context.shoot(overlay->busyWindow(), QStringLiteral("busywindow"));

    // Again with the stand-in's answer.
    context.service.clearScripts();
    bool shown = false;
    // Connected before the selection is drawn, so that a quick answer is not missed.
    const auto connection = QObject::connect(overlay, &CaptureScreen::translationShown, [&shown] { shown = true; });
    overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("refresh_btn"))->click();
    // The new drag may start only once the overlay is back on screen in state None.
    context.waitUntil([overlay] { return overlay->isVisible() && overlay->state() == CaptureScreen::None; }, 3000);
    mouse(overlay, QEvent::MouseButtonPress, kSelection.topLeft());
    mouse(overlay, QEvent::MouseMove, end);
    mouse(overlay, QEvent::MouseButtonRelease, end);
    context.waitUntil([&shown] { return shown; }, 5000);
    // The lambda writes to a local variable, so the connection must not outlive this function.
    QObject::disconnect(connection);
    // The empty list gives the overlay alone, without any tool window.
    shootScreen(context, overlay, {}, QStringLiteral("translated"));

    auto *toggle = overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("btn_textChange"));
    toggle->click();
    context.waitUntil([toggle] { return toggle->isEnabled(); }, 3000);
    overlay->toolbar()->findChild<QAbstractButton *>(QStringLiteral("copy_btn"))->click();
    shootScreen(context, overlay, { overlay->copyTip() }, QStringLiteral("source-copied"));

    overlay->close();
    overlay->copyTip()->hide();
    // The desktop is a local object; the grabber must not keep a pointer to it after the return.
    DesktopGrabber::setInstance(nullptr);
}

} // namespace

VORNELLE_SHOT_SCENES("capture", captureScenes);
