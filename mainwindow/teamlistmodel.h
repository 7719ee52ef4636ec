#pragma once

#include "struc_teaminfo.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSharedPointer>
#include <QVector>

// The team members of one page: name, status, credits used, date and an
// action column the delegate draws.
class teamListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit teamListModel(QObject *parent = nullptr);

    void setTeamList(const QVector<struc_teamInfo> &members);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Translated each time the view asks, so they follow a language switch.
    QList<QString> headers() const;

    QList<QSharedPointer<struc_teamInfo>> m_rows;
};
