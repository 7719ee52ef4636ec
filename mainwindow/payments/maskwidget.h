#pragma once

#include <QWidget>

class QLabel;

// The paying overlay of the recharge dialog: a light veil over the whole
// dialog with "Recharging..." in its middle.
class MaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MaskWidget(QWidget *parent = nullptr);

    void setShow(bool show);
    bool shown() const { return m_shown; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_label = nullptr;
    bool m_shown = false;
};
