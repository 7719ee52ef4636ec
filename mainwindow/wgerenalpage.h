#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WGerenalPageClass;
}

// The "General Settings" page: interface language, text size (four sizes or
// a custom one from 12 to 32), the fixed shortcut keys and feedback.
class WGerenalPage : public QWidget
{
    Q_OBJECT

public:
    explicit WGerenalPage(QWidget *parent = nullptr);
    ~WGerenalPage() override;

    // "sel" on the size button of that number, off on the other three.
    void selectFontButton(int size);

    // How long after construction a stored custom size is put back into the
    // field: 2000 ms unless a test sets it before building the page.
    static void setCustomRestoreDelay(int ms);

public slots:
    void on_pb_12_clicked();
    void on_pb_16_clicked();
    void on_pb_20_clicked();
    void on_pb_24_clicked();
    void on_pb_send_clicked();
    void slot_comboxIndexChange(int index);
    void slot_common_replay(int type, bool ok, const QString &msg);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseSize(int size);
    void customSizeChanged(const QString &text);
    static void setSelected(QWidget *widget, bool selected);

    std::unique_ptr<Ui::WGerenalPageClass> ui;
    int lastCustomSize = 0;
};
