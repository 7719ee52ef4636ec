#pragma once

#include "strc_chathistory.h"

#include <QAbstractTableModel>
#include <QVector>

// The saved chats of one page of the list: id, name, bot template, time of
// the last update, a short synopsis and a column for the action buttons.
class historyListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { IdColumn, NameColumn, TemplateColumn, TimeColumn, SynopsisColumn, ActionsColumn, ColumnCount };

    explicit historyListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setHistoryList(const QVector<strc_ChatHistory> &list);
    // After a language change: the header texts are read again.
    void retranslate();

    // The synopsis as a row shows it: cut to 8 characters and "..." when it
    // is longer than 10.
    static QString shortSynopsis(const QString &synopsis);

private:
    QVector<strc_ChatHistory> m_rows;
};
