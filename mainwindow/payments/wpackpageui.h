#pragma once

#include "strc_packpageinfo.h"

#include <QList>
#include <QWidget>

#include <memory>

class WRechargeSelect;

namespace Ui {
class WPackPageUIClass;
}

// "Recharge Plan": the VIP and SVIP tiers behind a tab bar, each a
// WRechargeSelect; the basic plan has no page.
class WPackPageUI : public QWidget
{
    Q_OBJECT

public:
    explicit WPackPageUI(QWidget *parent = nullptr);
    ~WPackPageUI() override;

    void requestQRcode();
    int currentTab() const { return m_currentTab; }
    WRechargeSelect *vipPage() const;
    WRechargeSelect *svipPage() const;

public slots:
    void on_pb_base_clicked();
    void on_pb_plus_clicked();
    void on_pb_super_clicked();
    void slot_packPageReplay(bool success, QList<strc_packpageInfo> pack_list, QString msg);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTabStyles();

    std::unique_ptr<Ui::WPackPageUIClass> ui;
    int m_currentTab = 1;
};
