/*
 * A frameless window that stays on top and plays an animation over an optional backdrop picture.
 * Showing and hiding resume and pause the movie, which lives as long as the widget, while
 * releaseWindow gives up only the native window in between.
 */
#include "ctsubwidget.h"
#include "ui_ctsubwidget.h"

#include "windowflagspolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMovie>
#include <QPainter>

CTSubWidget::CTSubWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CTSubWidgetClass>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_movie = new QMovie(animationSource(), QByteArray(), this);
    m_movie->setCacheMode(QMovie::CacheAll);
    ui->label_movie->setMovie(m_movie);
    // Has to be started first: pausing a movie that is not running does nothing.
    m_movie->start();
    // Runs only while it can be seen: a hidden busy window wakes nobody.
    m_movie->setPaused(true);
}

CTSubWidget::~CTSubWidget() = default;

QString CTSubWidget::animationFile()
{
    // With the program in /opt/app/bin this gives /opt/app/icon/update/translation.gif.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../icon/update/translation.gif"));
}

QString CTSubWidget::animationSource()
{
    const QString file = animationFile();
    // A file on disk wins over the built-in resource; the choice is made once, at construction.
    if (QFileInfo(file).isFile())
        return file;
    return QStringLiteral(":/Kestrin/icon/update/translation.gif");
}

void CTSubWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void CTSubWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_movie->setPaused(false);
}

void CTSubWidget::hideEvent(QHideEvent *event)
{
    m_movie->setPaused(true);
    QWidget::hideEvent(event);
}

void CTSubWidget::setBackdrop(const QPixmap &backdrop)
{
    m_backdrop = backdrop;
    update();
}

void CTSubWidget::releaseWindow()
{
    // A visible window is left alone; after destroy, Qt creates a new native window on the next
    // show.
    if (!isVisible())
        destroy();
}

void CTSubWidget::paintEvent(QPaintEvent *event)
{
    if (!m_backdrop.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_backdrop);
    }
    QWidget::paintEvent(event);
}
