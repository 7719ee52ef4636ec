#pragma once

#include "strc_orederinfo.h"
#include "strc_pointinfo.h"

#include <QList>
#include <QWidget>

#include <memory>

class PaymentCode;
class QLabel;
class WScoreModel;

namespace Ui {
class WScorePageUIClass;
}

// "Top-up Points": up to six bundle cards, Alipay or WeChat, the payment QR
// code and the total. It asks for a code when its bundles arrive, when the
// user picks another bundle or method, and when the renewal names index 3 —
// only while its dialog is shown and only for a bundle the service sent.
class WScorePageUI : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshIndex = 3;
    static constexpr int kCardCount = 6;

    explicit WScorePageUI(QWidget *parent = nullptr);
    ~WScorePageUI() override;

    void requestQRcode();

    // For the dialog's tests and the screenshots.
    WScoreModel *card(int index) const;
    WScoreModel *selectedCard() const { return m_selectedCard; }
    QLabel *qrLabel() const;
    QString totalText() const;
    QString payTip() const;

    // Marks the method's button; asks nothing.
    void setPayButtonSel(bool alipay);

public slots:
    void on_pb_ostrel_clicked();
    void on_pb_vantor_clicked();
    void slot_ChargeCode(bool ret, strc_orederInfo order_info, QString str);
    void slot_refreshIndex(int index);
    void slot_rechargePointReplay(bool success, QList<strc_pointInfo> point_list, QString msg);
    void slot_score_clicked();

private:
    void showTotal();

    std::unique_ptr<Ui::WScorePageUIClass> ui;
    QList<WScoreModel *> m_cards;
    WScoreModel *m_selectedCard = nullptr;
    PaymentCode *m_code = nullptr;
};
