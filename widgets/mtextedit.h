#pragma once

#include <QTextEdit>

// A text edit that tells when the user starts working in it (a press) and
// stops (the focus leaves after a press), so incoming text can wait while
// the user types. Dragging does not select.
class MTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit MTextEdit(QWidget *parent = nullptr);

signals:
    void sig_enter(bool enter);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
};
