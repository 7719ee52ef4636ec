#pragma once

#include "latestrequest.h"
#include "strc_chatbotinfo.h"
#include "strc_pageinfo.h"

#include <QVector>
#include <QWidget>

#include <memory>

class WConformDlg;
class WLibModelWidget;
class WPageCtlWidget;

namespace Ui {
class WLibararyClass;
}

// The bot-template library: six template cards a page, by type. Loading a
// card stores its template under "Robot/model", empties the chat window and
// restarts an open chat connection with it.
class WLibarary : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 6;

    explicit WLibarary(QWidget *parent = nullptr);
    ~WLibarary() override;

    void refresh();
    void setType(int type);
    int typeFilter() const { return m_typeFilter; }
    int currentPage() const { return m_currentPage; }
    int pages() const { return m_pages; }
    int total() const { return m_total; }
    QVector<WLibModelWidget *> cards() const { return m_cards; }
    WLibModelWidget *selectedCard() const { return m_selected; }
    WConformDlg *confirm() const { return m_confirm.get(); }
    WPageCtlWidget *pager() const;

public slots:
    void slot_page_change(int page);
    void slot_getChatBotListReplay(bool ok, int code, strc_PageInfo page_info, QVector<strc_ChatbotInfo> user_info);
    void slot_model_clicked();
    // Loads the template of a card after the user confirmed.
    void loadTemplate(WLibModelWidget *card);

protected:
    void changeEvent(QEvent *event) override;

private:
    void request(int page);

    std::unique_ptr<Ui::WLibararyClass> ui;
    QVector<WLibModelWidget *> m_cards;
    int m_typeFilter = -1;
    WLibModelWidget *m_selected = nullptr;
    int m_pages = 1;
    int m_total = 0;
    int m_currentPage = 1;
    std::unique_ptr<WConformDlg> m_confirm;
    LatestRequest m_listRequest;
};
