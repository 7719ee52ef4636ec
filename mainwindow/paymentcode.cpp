/*
 * Sends a recharge request for a QR code and draws the picture that comes back. The caller keeps
 * the sequence number from request, and hands the base64 text of the reply to show.
 */
#include "paymentcode.h"

#include "rechargebussiness.h"
#include "timercontrol.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int kAlipay = 2;
constexpr int kWeChat = 3;
constexpr int kShowAsImage = 2;

} // namespace

int PaymentCode::request(int offerId, bool alipay, int kind, int pageType, int refreshIndex)
{
    strc_rechargeInfo info;
    info.id = offerId;
    info.payPlatformType = alipay ? kAlipay : kWeChat;
    info.payReturnShowType = kShowAsImage;
    info.kind = kind;
    info.pageType = pageType;
    const int sequence = reChargeBussiness::instance()->createRechargeUrl(info);
    // Starts the renewal count again from zero under this page's index, so the tick count belongs
    // to the newest request.
    TimerControl::instance()->start(refreshIndex);
    return sequence;
}

bool PaymentCode::show(QLabel *label, const QString &base64Image)
{
    const QImage image = QImage::fromData(QByteArray::fromBase64(base64Image.toUtf8()));
    if (image.isNull())
        return false;
    label->setPixmap(QPixmap::fromImage(image.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return true;
}

bool PaymentCode::pageShown(const QWidget *page)
{
    // Tests the top-level window, not the page itself.
    return page->window()->isVisible();
}
