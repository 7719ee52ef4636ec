/*
 * Keeps one page's QR code in step with its offer, payment method and renewal. Choosing another
 * method or a matching renewal index leads to request, which stores the sequence number that
 * onReply later compares. setTier has to come before the first request, as both the request and
 * the reply check use its values.
 */
#include "paymentcode.h"

#include "rechargebussiness.h"
#include "timercontrol.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

namespace {

constexpr int kAlipay = 2;
constexpr int kWeChat = 3;
constexpr int kShowAsImage = 2;

// A style sheet rule that tests a property is not evaluated again when the property changes;
// polishing anew applies it.
void restyle(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

PaymentCode::PaymentCode(QWidget *page, QLabel *qrLabel, QPushButton *alipayButton, QPushButton *weChatButton, int kind,
                         std::function<int()> offer)
    : QObject(page)
    , m_page(page)
    , m_qrLabel(qrLabel)
    , m_alipayButton(alipayButton)
    , m_weChatButton(weChatButton)
    , m_kind(kind)
    , m_offer(std::move(offer))
{
    markMethod(true);
}

void PaymentCode::setTier(int pageType, int refreshIndex)
{
    m_pageType = pageType;
    m_refreshIndex = refreshIndex;
}

void PaymentCode::request()
{
    // The offer is asked for at each request, so a renewal uses the one on show at that moment.
    const int offerId = m_offer();
    if (offerId <= 0 || !m_page->window()->isVisible())
        return;
    strc_rechargeInfo info;
    info.id = offerId;
    info.payPlatformType = m_alipay ? kAlipay : kWeChat;
    info.payReturnShowType = kShowAsImage;
    info.kind = m_kind;
    info.pageType = m_pageType;
    m_lastSequence = reChargeBussiness::instance()->createRechargeUrl(info);
    TimerControl::instance()->start(m_refreshIndex);
}

void PaymentCode::markMethod(bool alipay)
{
    m_alipayButton->setProperty("sel", alipay);
    m_weChatButton->setProperty("sel", !alipay);
    restyle(m_alipayButton);
    restyle(m_weChatButton);
}

void PaymentCode::onRefreshIndex(int index)
{
    if (index == m_refreshIndex)
        request();
}

void PaymentCode::choose(bool alipay)
{
    // Pressing the selected method again creates no new order but is still reported below.
    if (alipay != m_alipay) {
        m_alipay = alipay;
        request();
    }
    emit methodChosen(alipay);
}

void PaymentCode::onReply(bool ret, const strc_orederInfo &order, const QString &message)
{
    if (!ret) {
        emit refused(message);
        return;
    }
    // Sequence 0 means that no request was made. If the page asked with 7 and then 8, the reply to
    // 7 is dropped.
    if (order.kind != m_kind || order.pageType != m_pageType || m_lastSequence == 0 || order.sequence != m_lastSequence)
        return;
    // A text that is no picture leaves the code on show as it was.
    const QImage image = QImage::fromData(QByteArray::fromBase64(order.base64Image.toUtf8()));
    if (!image.isNull())
        m_qrLabel->setPixmap(
            QPixmap::fromImage(image.scaled(m_qrLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
