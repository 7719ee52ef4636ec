/*
 * Places a line edit inside the outline drawn by the base class and ties that outline to the
 * keyboard focus. The application's focusChanged signal reaches onFocusChanged(), which hands the
 * new state to the base class and repaints; paintEvent() then draws the outline first and the icon
 * on top.
 */
#include "wcommonedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

WCommonEdit::WCommonEdit(QWidget *parent)
    : WCommonWidget(parent)
    , m_lineEdit(new QLineEdit(this))
{
    m_lineEdit->setFrame(false);
    m_lineEdit->setFont(font());
    connect(qApp, &QApplication::focusChanged, this, &WCommonEdit::onFocusChanged);
}

bool WCommonEdit::setIcon(const QString &path)
{
    QImage icon;
    const bool loaded = icon.load(path);
    // A failed load also clears the icon set before.
    m_icon = loaded ? icon : QImage();
    update();
    return loaded;
}

void WCommonEdit::setPasswordMode()
{
    m_lineEdit->setEchoMode(QLineEdit::Password);
}

void WCommonEdit::setNormalMode()
{
    m_lineEdit->setEchoMode(QLineEdit::Normal);
}

// Every field hears every focus change, so the one that lost the focus to
// another field, or to another program, turns grey again.
void WCommonEdit::onFocusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old)
    const bool focused = now == m_lineEdit;
    if (focused == m_hasFocus)
        return;
    m_hasFocus = focused;
    setFocused(focused);
    // setFocused() only stores the flag, so the repaint has to be asked for here.
    repaint();
}

void WCommonEdit::paintEvent(QPaintEvent *event)
{
    WCommonWidget::paintEvent(event);
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(16, 20, 16, 16), m_icon);
}

void WCommonEdit::resizeEvent(QResizeEvent *event)
{
    // At 300 x 48 the edit is 255 x 44: it starts at x 40, clear of the icon that ends at 32, and
    // leaves 5 pixels at the right.
    m_lineEdit->setGeometry(40, 2, width() - 45, height() - 4);
    WCommonWidget::resizeEvent(event);
}
