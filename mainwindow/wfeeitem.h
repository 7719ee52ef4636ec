#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WFeeItemClass;
}

// One line of the fee details: the fee icon and its text.
class WFeeItem : public QWidget
{
    Q_OBJECT

public:
    explicit WFeeItem(QWidget *parent = nullptr);
    ~WFeeItem() override;

    void setText(const QString &text);
    QString text() const;

private:
    std::unique_ptr<Ui::WFeeItemClass> ui;
};
