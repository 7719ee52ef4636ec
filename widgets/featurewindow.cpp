/*
 * Paints the window's panel and passes window events on: a language change calls the subclass's
 * retranslate, a close unchecks the feature's mark in the navigator.
 */
#include "featurewindow.h"

#include "dialogpanel.h"
#include "navigator.h"
#include "windowshape.h"

#include <QCloseEvent>
#include <QEvent>

FeatureWindow::FeatureWindow(int mark, QWidget *parent)
    : FrameLessWidget(parent)
    , m_mark(mark)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The lambda calls the virtual paintedShape, so a subclass's own shape is used once the
    // subclass is constructed.
    WindowShape::attach(this, [this] { return paintedShape(); });
}

QRegion FeatureWindow::paintedShape() const
{
    return WindowShape::roundedRect(panelRect(), 8);
}

QRect FeatureWindow::panelRect() const
{
    // A 400 x 300 window gives a 390 x 290 panel at (8, 8).
    return rect().adjusted(8, 8, -2, -2);
}

FeatureWindow::~FeatureWindow() = default;

void FeatureWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    FrameLessWidget::changeEvent(event);
}

void FeatureWindow::closeEvent(QCloseEvent *event)
{
    if (m_mark >= 0)
        Navigator::instance()->setNavigationChecked(false, m_mark);
    FrameLessWidget::closeEvent(event);
}

void FeatureWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    DialogPanel::paint(this, panelRect());
}
