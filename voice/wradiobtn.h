#pragma once

#include <QColor>
#include <QPushButton>

// A round colour swatch: a ring (brand blue when selected, grey otherwise)
// around a small disc of the colour. Not checkable: the page sets the mark.
class WRadioBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit WRadioBtn(QWidget *parent = nullptr, const QColor &color = QColor(0x00, 0x00, 0x00));

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_selected = false;
};
