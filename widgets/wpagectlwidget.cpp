/*
 * Shows a pager and asks for page changes without making them. The clicks and the combo box only
 * emit sig_changePage; the page shown changes when the owner answers with setPageInfo(). That call
 * stores the three numbers first, then rebuilds the total, the combo box and the buttons from
 * them, and marks the current page after a delay. The numbers written on the buttons serve as
 * data: highlighting and clicks read them back.
 */
#include "wpagectlwidget.h"
#include "ui_wpagectlwidget.h"

#include "kitstyle.h"

#include <QTimer>

namespace {

// A hidden button counts as 0, whatever text it still carries. isHidden() is used because it also
// holds before the window itself is shown.
int numberOn(const QPushButton *button)
{
    return button->isHidden() ? 0 : button->text().toInt();
}

} // namespace

WPageCtlWidget::WPageCtlWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WPageCtlWidgetClass>())
{
    // setupUi() also connects slots such as on_pb_pre_clicked by name, so a button and its slot
    // have to be renamed together.
    ui->setupUi(this);
    KitStyle::setSelected(ui->pb_pre, false);
    KitStyle::setSelected(ui->pb_next, false);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WPageCtlWidget::onComboxSelect);
}

WPageCtlWidget::~WPageCtlWidget() = default;

void WPageCtlWidget::setPageInfo(int pageCount, int totalEntries, int currentPage)
{
    m_pageCount = pageCount;
    m_totalEntries = totalEntries;
    m_currentPage = currentPage;
    showTotal();
    refillPages();
    layoutPageButtons();
    // Reads the fields when it fires, so after several quick calls the latest page is marked. With
    // this as context, nothing runs once the widget is gone.
    QTimer::singleShot(m_highlightDelay, this, &WPageCtlWidget::highlight);
}

void WPageCtlWidget::showTotal()
{
    ui->lb_total_size->setText(QCoreApplication::translate("WPageCtlWidgetClass", "entries of %1").arg(m_totalEntries));
}

// Refilling must not read as the user choosing a page.
void WPageCtlWidget::refillPages()
{
    // clear(), the first addItem() and setCurrentIndex() can all emit currentIndexChanged, which
    // would send page requests to the owner.
    disconnect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &WPageCtlWidget::onComboxSelect);
    ui->comboBox->clear();
    for (int page = 1; page <= m_pageCount; ++page)
        ui->comboBox->addItem(QString::number(page));
    // Pages count from 1 and indexes from 0: page 3 is index 2.
    ui->comboBox->setCurrentIndex(m_currentPage - 1);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WPageCtlWidget::onComboxSelect);
}

void WPageCtlWidget::layoutPageButtons()
{
    const int pages = m_pageCount;
    const int current = m_currentPage;
    const bool any = pages > 0;
    ui->pb_pre->setVisible(any);
    ui->pb_next->setVisible(any);
    ui->frame_3->setVisible(any);
    if (!any)
        return;

    ui->pb_1->setText(QStringLiteral("1"));
    ui->pb_2->setText(QStringLiteral("2"));
    ui->pb_last->setText(QString::number(pages));
    ui->pb_2->setVisible(pages >= 2);
    ui->pb_last->setVisible(pages >= 3);
    // Provisional for more than three pages; highlight() decides by the numbers on the buttons.
    ui->pb_about->setVisible(pages > 3);
    if (pages > 3) {
        // The current page and the next one while a page lies between them
        // and the last; near the end the last three pages.
        const bool awayFromTheEnd = current + 2 < pages;
        // With 10 pages, page 4 gives 4, 5 and 10, and page 7 gives 7, 8 and 10. Page 8 fails the
        // test (10 < 10) and gives 8, 9 and 10.
        ui->pb_1->setText(QString::number(awayFromTheEnd ? current : pages - 2));
        ui->pb_2->setText(QString::number(awayFromTheEnd ? current + 1 : pages - 1));
    }
}

void WPageCtlWidget::highlight()
{
    // Hidden buttons are passed over: with two pages pb_last also carries a "2".
    for (QPushButton *button : { ui->pb_1, ui->pb_2, ui->pb_last }) {
        if (!button->isHidden())
            KitStyle::setSelected(button, button->text().toInt() == m_currentPage);
    }
    // The ellipsis only where pages are skipped.
    ui->pb_about->setVisible(numberOn(ui->pb_last) > numberOn(ui->pb_2) + 1);
}

void WPageCtlWidget::on_pb_pre_clicked()
{
    // At the first page the click is ignored; m_currentPage itself stays until setPageInfo().
    if (m_currentPage > 1)
        emit sig_changePage(m_currentPage - 1);
}

void WPageCtlWidget::on_pb_next_clicked()
{
    if (m_currentPage < m_pageCount)
        emit sig_changePage(m_currentPage + 1);
}

void WPageCtlWidget::on_pb_1_clicked()
{
    // The text is the page number, so the slot stays right however the buttons were relabelled.
    emit sig_changePage(ui->pb_1->text().toInt());
}

void WPageCtlWidget::on_pb_2_clicked()
{
    emit sig_changePage(ui->pb_2->text().toInt());
}

void WPageCtlWidget::on_pb_last_clicked()
{
    emit sig_changePage(ui->pb_last->text().toInt());
}

void WPageCtlWidget::onComboxSelect(int index)
{
    // Picking the page already shown requests nothing.
    if (index + 1 != m_currentPage)
        emit sig_changePage(index + 1);
}

void WPageCtlWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Keep showing the last page information, not the form's samples,
        // with the ellipsis decided again for it.
        showTotal();
        // Writes the page numbers again before highlight() reads them; here it is called directly,
        // without the delay.
        layoutPageButtons();
        highlight();
    }
    QWidget::changeEvent(event);
}
