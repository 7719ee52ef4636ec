/*
 * Shows one selectable card and reports a mouse release on it. The card does not select itself: a
 * release only emits sig_libModel_click, and the look changes when the owner calls setSelected().
 */
#include "wlibmodelwidget.h"
#include "ui_wlibmodelwidget.h"

#include "kitstyle.h"

#include <QMouseEvent>

WLibModelWidget::WLibModelWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WLibModelWidgetClass>())
{
    ui->setupUi(this);
    ui->lb_content->setWordWrap(true);
    setSelected(false);
    setCursor(Qt::PointingHandCursor);
}

WLibModelWidget::~WLibModelWidget() = default;

void WLibModelWidget::setData(const QString &title, const QString &content, int id)
{
    m_id = id;
    ui->lb_title->setText(title);
    ui->lb_content->setText(content);
}

void WLibModelWidget::setSelected(bool selected)
{
    // Frame, title and description are styled one by one, so a further part of the card needs its
    // own call here.
    KitStyle::setSelected(ui->frame, selected);
    KitStyle::setSelected(ui->lb_title, selected);
    KitStyle::setSelected(ui->lb_content, selected);
    m_selected = selected;
}

void WLibModelWidget::changeEvent(QEvent *event)
{
    // Empties title and description: the library page fills its cards again
    // after a language change.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void WLibModelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted and not handed to the base class, so the release does not travel on to the parent
    // widget.
    event->accept();
    emit sig_libModel_click();
}
