#include "mtextedit.h"

MTextEdit::MTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void MTextEdit::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    emit sig_enter(true);
    QTextEdit::mousePressEvent(event);
}

void MTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}

void MTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}

void MTextEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_pressed) {
        m_pressed = false;
        emit sig_enter(false);
    }
    // Passed on so that the caret stops blinking in an edit without focus.
    QTextEdit::focusOutEvent(event);
}
