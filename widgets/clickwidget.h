#pragma once

#include <QPixmap>
#include <QWidget>

// A clickable picture card of the home page; its type picks the picture.
class ClickWidget : public QWidget
{
    Q_OBJECT

public:
    enum ClickType {
        Audio = 0,
        Chat = 1,
        Screen = 2,
    };
    Q_ENUM(ClickType)

    explicit ClickWidget(QWidget *parent = nullptr);

    // A type other than 0, 1 and 2 shows no picture.
    void setType(int type);
    ClickType type() const { return m_type; }

signals:
    // On every press, whatever the button.
    void sig_clickWidget_clicked(ClickWidget::ClickType type);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ClickType m_type = Audio;
    QPixmap m_picture;
};
