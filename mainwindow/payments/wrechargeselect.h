#pragma once

#include "strc_orederinfo.h"
#include "strc_packpageinfo.h"

#include <QList>
#include <QWidget>

#include <memory>

class PaymentCode;
class QLabel;
class QListWidget;
class WPackModel;

namespace Ui {
class WRechargeSelectClass;
}

// One package tier (VIP or SVIP): up to four price cards, the tier's
// benefits, Alipay or WeChat, the payment QR code and the total.
class WRechargeSelect : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCardCount = 4;

    explicit WRechargeSelect(QWidget *parent = nullptr);
    ~WRechargeSelect() override;

    void setPageType(int type);
    int pageType() const { return m_pageType; }
    int refreshIndex() const;
    void clear();
    void addPackage(const strc_packpageInfo &package);
    void requestQRcode();
    void fillBenefitList();

    // For the tests and the screenshots.
    WPackModel *card(int index) const;
    WPackModel *selectedCard() const { return m_selectedCard; }
    QLabel *qrLabel() const;
    QListWidget *benefitList() const;
    QString totalText() const;
    QString payTip() const;

    // Marks the method's button; asks nothing.
    void setPayButtonSel(bool alipay);

public slots:
    void on_pb_ostrel_clicked();
    void on_pb_vantor_clicked();
    void slot_ChargeCode(bool ret, strc_orederInfo order_info, QString str);
    void slot_refreshIndex(int index);
    void slot_model_clicked();

private:
    void showTotal();
    void showRefusal(const QString &message);

    std::unique_ptr<Ui::WRechargeSelectClass> ui;
    QList<WPackModel *> m_cards;
    WPackModel *m_selectedCard = nullptr;
    PaymentCode *m_code = nullptr;
    int m_pageType = 0;
    int m_cardCount = 0;
};
