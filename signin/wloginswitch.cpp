/*
 * Draws a two-caption switch and turns a mouse release on either half into a login mode. The
 * release stores the mode in m_currentTitle, announces it with TitleChanged and repaints;
 * paintEvent reads the same field to decide which half is tinted and which caption gets the
 * gradient. The captions are kept as translated strings, so a language change has to fetch them
 * again.
 */
#include "wloginswitch.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

WLoginSwitch::WLoginSwitch(QWidget *parent)
    : QWidget(parent)
    , m_passwordCaption(tr("Password Login"))
    , m_codeCaption(tr("Verification Code Login"))
{
    // Without tracking, Qt sends move events only while a button is held, and the hover cursor
    // would not change.
    setMouseTracking(true);
}

// Taken here, so that a press on the switch never starts a window drag.
void WLoginSwitch::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void WLoginSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Integer division: with an odd width the last column belongs to neither half. At width 401
    // the halves cover 0 to 199 and 200 to 399, so a release at x = 400 changes nothing.
    const int half = width() / 2;
    const QRect left(0, 0, half, height());
    const QRect right(half, 0, half, height());
    if (left.contains(event->pos())) {
        // Stored before the signal goes out, so a slot that asks currentTitle() already gets the
        // new mode.
        m_currentTitle = ETitle::PasswordLogin;
        emit TitleChanged(m_currentTitle);
    } else if (right.contains(event->pos())) {
        m_currentTitle = ETitle::CodeLogin;
        emit TitleChanged(m_currentTitle);
    }
    repaint();
}

void WLoginSwitch::mouseMoveEvent(QMouseEvent *event)
{
    const int half = width() / 2;
    const bool over
        = QRect(0, 0, half, height()).contains(event->pos()) || QRect(half, 0, half, height()).contains(event->pos());
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WLoginSwitch::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const QRect left(0, 0, inner.width() / 2, inner.height());
    const QRect right(inner.width() / 2, 0, inner.width() / 2, inner.height());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Only the top corners of the chosen half are rounded: a rounded
    // rectangle united with a plain one that covers its lower corners.
    const QRect &selected = m_currentTitle == ETitle::PasswordLogin ? left : right;
    QPainterPath tint;
    // With the default odd-even rule the area where the two shapes overlap would stay unpainted.
    tint.setFillRule(Qt::WindingFill);
    tint.addRoundedRect(selected, 8, 8);
    tint.addRect(selected.left(), selected.top() + 8, selected.width(), selected.height());
    painter.fillPath(tint, QColor(228, 239, 255));

    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setColorAt(0, QColor(0, 102, 255));
    gradient.setColorAt(1, QColor(189, 0, 255));

    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int tw = metrics.horizontalAdvance(m_passwordCaption);
    const int fh = metrics.height();
    const QRect passwordRect((width() / 2 - tw) / 2, (height() - fh) / 2, tw, fh);

    // The pen takes its own copy of the gradient, so the end point must fit the caption now;
    // moving it later for the bottom line leaves the caption's colours alone.
    gradient.setFinalStop(tw, fh);
    const QPen chosen(QBrush(gradient), 1);
    const QPen other(QColor(19, 19, 19));
    painter.setPen(m_currentTitle == ETitle::PasswordLogin ? chosen : other);
    painter.drawText(passwordRect, Qt::AlignCenter, m_passwordCaption);
    painter.setPen(m_currentTitle == ETitle::CodeLogin ? chosen : other);
    painter.drawText(right, Qt::AlignCenter, m_codeCaption);

    gradient.setFinalStop(inner.width(), inner.height());
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawLine(0, inner.height(), inner.width(), inner.height());
}

void WLoginSwitch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_passwordCaption = tr("Password Login");
        m_codeCaption = tr("Verification Code Login");
        update();
    }
    QWidget::changeEvent(event);
}
