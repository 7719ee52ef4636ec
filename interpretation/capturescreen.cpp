#include "capturescreen.h"

#include "navig_type.h"
#include "vornelle.h"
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
    if (m_languagesRequested)
        return;
    m_languagesRequested = true;
    Vornelle *controller = Vornelle::instance();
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
    Vornelle::instance()->setNavigationChecked(false, Navig_ScreenShot);
    QWidget::closeEvent(event);
}

void CaptureScreen::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 80));
}
