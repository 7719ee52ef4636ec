#pragma once

#include "strc_transhistory.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The shown page of saved conversations: name, translation type and a third
// column that the row buttons' delegate draws.
class soundHistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit soundHistoryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setRecords(const QVector<strc_transHistory> &records);

private:
    QStringList m_headers;
    QVector<strc_transHistory> m_rows;
};
