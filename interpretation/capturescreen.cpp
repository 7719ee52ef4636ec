/*
 * Lays a translucent dark sheet over the primary screen, opened from the navigation and closed by
 * hot key. Closing goes through closeEvent(), which also clears the navigation's mark, so overlay
 * and navigation stay in step. Languages are requested before the first showing.
 */
#include "capturescreen.h"

#include "accountrequests.h"
#include "hotkeytype.h"
#include "navig_type.h"
#include "navigator.h"
#include "windowflagspolicy.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

CaptureScreen::CaptureScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CaptureScreenClass"));
    setWindowFlags(WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

CaptureScreen::~CaptureScreen() = default;

void CaptureScreen::refreshLanguage()
{
    // The flag is set whatever the replies bring, and the empty callbacks drop them here.
    if (m_languagesRequested)
        return;
    m_languagesRequested = true;
    AccountRequests *controller = AccountRequests::instance();
    controller->getOcrSourceLanguages([](int, const QString &, std::vector<TranslationLanguage>) {});
    controller->getOcrTargetLanguages([](int, const QString &, std::vector<TranslationLanguage>) {});
}

void CaptureScreen::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    QWidget::showEvent(event);
}

void CaptureScreen::closeEvent(QCloseEvent *event)
{
    Navigator::instance()->setNavigationChecked(false, Navig_ScreenShot);
    QWidget::closeEvent(event);
}

void CaptureScreen::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // Alpha 80 of 255 leaves the desktop at about 69 percent brightness.
    painter.fillRect(rect(), QColor(0, 0, 0, 80));
}

void CaptureScreen::openFromNavigation(int code)
{
    Q_UNUSED(code)
    if (isHidden()) {
        refreshLanguage();
        show();
    }
    raise();
}

void CaptureScreen::hotKeyPressed(int key)
{
    // close() sends a close event to a hidden widget too, so Space still clears the navigation's
    // mark then.
    if (key == HotKey_Esc && !isVisible())
        return;
    if (key == HotKey_Esc || key == HotKey_Space)
        close();
}
