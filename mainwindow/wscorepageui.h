#pragma once

#include "strc_orederinfo.h"
#include "strc_pointinfo.h"

#include <QList>
#include <QWidget>

#include <memory>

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
    void setPayButtonSel(bool alipay);

    // For the dialog's tests and the screenshots.
    WScoreModel *card(int index) const;
    WScoreModel *selectedCard() const { return m_selectedCard; }
    QLabel *qrLabel() const;
    QString totalText() const;
    QString payTip() const;

public slots:
    void on_pb_ostrel_clicked();
    void on_pb_vantor_clicked();
    void slot_rechargePointReplay(bool success, QList<strc_pointInfo> point_list, QString msg);
    void slot_ChargeCode(bool ret, strc_orederInfo order_info, QString str);
    void slot_score_clicked();
    void slot_refreshIndex(int index);

private:
    void showTotal();

    std::unique_ptr<Ui::WScorePageUIClass> ui;
    QList<WScoreModel *> m_cards;
    WScoreModel *m_selectedCard = nullptr;
    bool m_alipaySelected = true;
    int m_lastSequence = 0;
};
