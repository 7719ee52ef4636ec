#pragma once

#include "strc_packpageinfo.h"

#include <QWidget>

#include <memory>

class DenyLabel;

namespace Ui {
class WPackModelClass;
}

// One price card of a package tier: the interval, the price and the former
// price struck through. A press selects it at once and signals the sub-page.
class WPackModel : public QWidget
{
    Q_OBJECT

public:
    explicit WPackModel(QWidget *parent = nullptr);
    ~WPackModel() override;

    void setData(const strc_packpageInfo &info, bool selected);
    void setSelected(bool selected);
    bool isSelected() const;
    const strc_packpageInfo &info() const { return m_info; }
    DenyLabel *oldPrice() const;
    QString priceText() const;
    QString intervalText() const;

signals:
    void sig_model_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::WPackModelClass> ui;
    strc_packpageInfo m_info;
};
