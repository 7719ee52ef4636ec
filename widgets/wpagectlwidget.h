#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WPageCtlWidgetClass;
}

// The pager strip under a paged list. It keeps only the numbers it was last
// given: a click asks the owner for a page through sig_changePage, and the
// owner calls setPageInfo again once the list reply arrived.
class WPageCtlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WPageCtlWidget(QWidget *parent = nullptr);
    ~WPageCtlWidget() override;

    // In the order of a list reply's "pages", "total" and "current".
    void setPageInfo(int pageCount, int totalEntries, int currentPage);

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    int totalEntries() const { return m_totalEntries; }

    // Delay between a setPageInfo and the highlight of the current page.
    void setHighlightDelay(int ms) { m_highlightDelay = ms; }

signals:
    void sig_changePage(int index); // 1-based

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_pb_pre_clicked();
    void on_pb_next_clicked();
    void on_pb_1_clicked();
    void on_pb_2_clicked();
    void on_pb_last_clicked();
    void onComboxSelect(int index);

private:
    void showTotal();
    void refillPages();
    void layoutPageButtons();
    void highlight();

    std::unique_ptr<Ui::WPageCtlWidgetClass> ui;
    int m_currentPage = 0;
    int m_pageCount = 0;
    int m_totalEntries = 0;
    int m_highlightDelay = 100;
};
