/*
 * A row widget that keeps its text in a label of its form and reads it back from there.
 */
#include "wfeeitem.h"

#include "ui_wfeeitem.h"

WFeeItem::WFeeItem(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WFeeItemClass>())
{
    ui->setupUi(this);
}

WFeeItem::~WFeeItem() = default;

void WFeeItem::setText(const QString &text)
{
    ui->label_2->setText(text);
}

QString WFeeItem::text() const
{
    return ui->label_2->text();
}
