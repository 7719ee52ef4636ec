/*
 * Fetches a picture code and shows it with a refresh icon. requestCode asks for a picture of the
 * current module type, and onImageReply decodes it and keeps the uuid that came along. The
 * rectangles computed on each resize serve both the painting and the mouse handling of the icon.
 */
#include "wverificationcode.h"

#include "accountrequests.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

WVerificationCode::WVerificationCode(QWidget *parent)
    : WCommonWidget(parent)
    , m_picture(QStringLiteral(":/Kestrin/icon/image.png"))
    , m_refreshIcon(QStringLiteral(":/Kestrin/icon/refresh.png"))
{
    setMouseTracking(true);
}

QMargins WVerificationCode::pictureMargins()
{
    return QMargins(8, 8, 32, 8);
}

void WVerificationCode::requestCode()
{
    // The reply may arrive after the widget is gone; the guarded pointer is then null and the
    // reply is dropped.
    QPointer<WVerificationCode> self(this);
    AccountRequests::instance()->getImgVerifyCode(
        m_moduleType, [self](int code, const QString &msg, const QString &img, const QString &uuid) {
            if (self)
                self->onImageReply(code, msg, img, uuid);
        });
}

// The reply's code is not looked at: a refusal carries no picture and no
// uuid, which leaves the uuid empty, and the service then answers the code
// request for itself.
void WVerificationCode::onImageReply(int code, const QString &msg, const QString &img, const QString &uuid)
{
    Q_UNUSED(code)
    Q_UNUSED(msg)
    QByteArray data = img.toUtf8();
    // Tolerate the picture as a data URL too.
    if (data.startsWith("data:")) {
        const int comma = data.indexOf(',');
        // "data:image/png;base64,AAAA" becomes "AAAA"; without a comma nothing is left to decode.
        data = comma < 0 ? QByteArray() : data.mid(comma + 1);
    }
    // Data that cannot be decoded leaves a null image, which paints nothing, so the previous
    // picture does not linger.
    m_picture.loadFromData(QByteArray::fromBase64(data));
    repaint();
    m_currentUuid = uuid;
}

void WVerificationCode::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_refreshRect.contains(event->pos()))
        requestCode();
}

void WVerificationCode::mouseMoveEvent(QMouseEvent *event)
{
    if (m_refreshRect.contains(event->pos()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void WVerificationCode::paintEvent(QPaintEvent *event)
{
    WCommonWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(rect().marginsRemoved(pictureMargins()), m_picture);
    painter.drawImage(m_refreshRect, m_refreshIcon);
}

void WVerificationCode::resizeEvent(QResizeEvent *event)
{
    m_pictureRect = rect().marginsRemoved(pictureMargins());
    // At width 200 the picture spans x = 8 to 167, since right() is the last column inside; the
    // icon then starts at 175, within the 32 pixels of right margin.
    m_refreshRect = QRect(m_pictureRect.right() + 8, 8, 16, 16);
    WCommonWidget::resizeEvent(event);
}
