#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WConformWidgetClass;
}

// The non-modal delete confirmation of the history pages: Sure is reported by
// sig_conform, Cancel only closes the panel.
class WConformWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WConformWidget(QWidget *parent = nullptr);
    ~WConformWidget() override;

    // Sets the content and shows the panel; returns at once.
    void showText(const QString &text);

signals:
    void sig_conform();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_pb_sure_clicked();
    void on_pb_cancel_clicked();

private:
    std::unique_ptr<Ui::WConformWidgetClass> ui;
};
