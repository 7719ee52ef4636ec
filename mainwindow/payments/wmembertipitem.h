#pragma once

#include "strc_packdesc.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class WMemberTipItemClass;
}

// One member benefit: its remote icon, the benefit and an optional extra line.
class WMemberTipItem : public QWidget
{
    Q_OBJECT

public:
    explicit WMemberTipItem(QWidget *parent = nullptr);
    ~WMemberTipItem() override;

    void setData(const strc_packDesc &desc);

    QLabel *messageLabel() const;
    QLabel *extraLabel() const;

private:
    std::unique_ptr<Ui::WMemberTipItemClass> ui;
};
