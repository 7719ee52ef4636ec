#pragma once

#include "clickwidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WTotalWidgetClass;
}

class WBannerWidget;

// The "All Functions" page: a header card for real-time interpretation, three
// feature cards and the activity banner. Every action opens a feature through
// the navigator.
class WTotalWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WTotalWidget(QWidget *parent = nullptr);
    ~WTotalWidget() override;

    // After every sign-in: the banner fetches the activity list again.
    void refreshBanner();
    WBannerWidget *banner() const;

public slots:
    void slot_clickWidget_clicked(ClickWidget::ClickType type);
    void on_pb_trans_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::WTotalWidgetClass> ui;
};
