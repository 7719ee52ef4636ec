#pragma once

#include <QPixmap>
#include <QPushButton>

class QLabel;

// An entry of a navigation menu: icon and label by its type (`NavbarType`,
// 0 to 16). The selected entry shows its label in the brand gradient with an
// underline and an arrow at the right.
class WNavbarButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WNavbarButton(QWidget *parent = nullptr);
    ~WNavbarButton() override;

    // A type outside 0 to 16 keeps the icon and label it had.
    void setType(int type);
    int type() const { return m_type; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QString labelText() const { return m_text; }
    int textWidth() const { return m_textWidth; }
    // Where the arrow of the selected entry goes.
    QRect arrowRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint textOrigin() const;
    void placeLabel();

    bool m_selected = false;
    int m_type = 0;
    QPixmap m_icon;
    QPixmap m_underline;
    QPixmap m_arrow;
    QLabel *m_label;
    QString m_text;
    int m_textWidth = 0;
    int m_textHeight = 0;
};
