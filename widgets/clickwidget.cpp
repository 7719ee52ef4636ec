/*
 * Draws a picture stretched over the whole widget and reports each mouse press with the current
 * type. setType loads the picture and asks for a repaint; paintEvent scales the stored pixmap to
 * the widget's size.
 */
#include "clickwidget.h"

#include <QPainter>

namespace {

QString pictureOf(int type)
{
    switch (type) {
    case ClickWidget::Audio:
        return QStringLiteral(":/Kestrin/icon/Setting/charge/frame_audio.png");
    case ClickWidget::Chat:
        return QStringLiteral(":/Kestrin/icon/Setting/charge/frame_chat.png");
    case ClickWidget::Screen:
        return QStringLiteral(":/Kestrin/icon/Setting/charge/frame_screen.png");
    default:
        return QString();
    }
}

} // namespace

ClickWidget::ClickWidget(QWidget *parent)
    : QWidget(parent)
{
    // Known by name before any connection or spy looks at the signal.
    qRegisterMetaType<ClickWidget::ClickType>("ClickWidget::ClickType");
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setType(Audio);
}

void ClickWidget::setType(int type)
{
    // An unlisted value such as 5 is kept as the type and still sent on a press; only its picture
    // is empty, so paintEvent draws nothing.
    m_type = ClickType(type);
    const QString picture = pictureOf(type);
    m_picture = picture.isEmpty() ? QPixmap() : QPixmap(picture);
    update();
}

void ClickWidget::mousePressEvent(QMouseEvent *event)
{
    emit sig_clickWidget_clicked(m_type);
    QWidget::mousePressEvent(event);
}

void ClickWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // Scaled from the full picture on each paint, so repeated resizing adds no blur.
    painter.drawPixmap(0, 0, m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
