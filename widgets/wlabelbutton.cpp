#include "wlabelbutton.h"

WLabelButton::WLabelButton(QWidget *parent)
    : QPushButton(parent)
{
    // The same side padding selected or not: the gradient pill then has room
    // round its text, and choosing a label does not move its neighbours.
    setStyleSheet(QStringLiteral("border:none;padding:0 6px;color:#000000;font: 14px"));
    setMinimumSize(55, 18);
    setMaximumSize(180, 18);
    setCursor(Qt::PointingHandCursor);
}

void WLabelButton::setData(int id, const QString &text)
{
    m_id = id;
    m_text = text;
    setText(text);
}

void WLabelButton::setSelected(bool selected)
{
    if (selected)
        setStyleSheet(
            QStringLiteral("border:none;border-radius:8px;padding:0 6px;font: 14px;color:#ffffff;background-color:"
                           "qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:1, stop:0 #0066FF, stop:1 "
                           "#BD00FF);"));
    else
        setStyleSheet(QStringLiteral("border:none;padding:0 6px;font: 14px;color:#000000;"));
}
