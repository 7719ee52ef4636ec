#pragma once

#include "strc_pointinfo.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WScoreModelClass;
}

// One points bundle card: price, points and a badge for a doubled or bonus
// offer. A press selects it at once and signals the page.
class WScoreModel : public QWidget
{
    Q_OBJECT

public:
    explicit WScoreModel(QWidget *parent = nullptr);
    ~WScoreModel() override;

    void setData(const strc_pointInfo &info);
    void setSelected(bool selected);
    bool isSelected() const;
    int id() const { return m_info.id; }
    double amount() const { return m_info.amount; }
    QString badge() const; // the badge's text, empty while it is hidden

signals:
    void sig_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::WScoreModelClass> ui;
    strc_pointInfo m_info;
};
