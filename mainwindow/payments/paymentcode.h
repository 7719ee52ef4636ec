#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;
struct strc_orederInfo;

// A recharge page's payment QR code: the choice of Alipay or WeChat, asking
// the service for the code of the offer on show, the picture of the reply to
// the page's own latest request (every page of every dialog hears every
// reply, and an older code would be stale), and asking again when the
// renewal names the page's index. The page hands it the clicks of its two
// method buttons, the payment worker's replies and the renewal's index.
class PaymentCode : public QObject
{
    Q_OBJECT

public:
    // kind: 1 a package, 0 points. offer: the id of the offer on show; one of
    // 0 or less is none the service sent. Alipay starts selected.
    PaymentCode(QWidget *page, QLabel *qrLabel, QPushButton *alipayButton, QPushButton *weChatButton, int kind,
                std::function<int()> offer);

    // What the requests name as the page type, and the renewal index that
    // asks again.
    void setTier(int pageType, int refreshIndex);
    int refreshIndex() const { return m_refreshIndex; }
    bool alipaySelected() const { return m_alipay; }

    // Asks for the offer's code and restarts the renewal count, only while
    // the page's dialog is on screen (a hidden dialog's pages would create
    // orders nobody sees) and only for an offer the service sent.
    void request();

    // Marks the method's button selected and the other not; asks nothing.
    void markMethod(bool alipay);
    // A method chosen (its page has marked the button): asks again when the
    // method changed, and reports the choice.
    void choose(bool alipay);
    // A reply of the payment worker, for whichever page asked.
    void onReply(bool ret, const strc_orederInfo &order, const QString &message);
    // The renewal's tick: asks again when it names this page's index.
    void onRefreshIndex(int index);

signals:
    // The user pressed a method's button, the selected one or the other.
    void methodChosen(bool alipay);
    // The service refused a code, for whichever page asked.
    void refused(const QString &message);

private:
    QWidget *m_page;
    QLabel *m_qrLabel;
    QPushButton *m_alipayButton;
    QPushButton *m_weChatButton;
    const int m_kind;
    const std::function<int()> m_offer;
    int m_pageType = 0;
    int m_refreshIndex = 0;
    bool m_alipay = true;
    int m_lastSequence = 0;
};
