/*
 * Feeds a table view with one page of team members. setTeamList swaps all rows inside a model
 * reset, so the view drops its old indexes before it reads again. headers() gives both the titles
 * and the column count, so a title added there also adds a column, which data() leaves empty until
 * it has a case for it.
 */
#include "teamlistmodel.h"

teamListModel::teamListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QList<QString> teamListModel::headers() const
{
    return { tr(" Name"), tr(" Status"), tr(" Credits Used"), tr(" Date and Time"), tr(" Actions") };
}

void teamListModel::setTeamList(const QVector<struc_teamInfo> &members)
{
    beginResetModel();
    m_rows.clear();
    for (const struc_teamInfo &member : members)
        m_rows.append(QSharedPointer<struc_teamInfo>::create(member));
    endResetModel();
}

int teamListModel::rowCount(const QModelIndex &) const
{
    return m_rows.size();
}

int teamListModel::columnCount(const QModelIndex &) const
{
    return headers().size();
}

QVariant teamListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= columnCount() || role != Qt::DisplayRole)
        return QVariant();
    const struc_teamInfo &member = *m_rows.at(index.row());
    switch (index.column()) {
    case 0:
        // The leading space matches the one in the titles, so text and title line up.
        return QStringLiteral(" %1").arg(member.userName);
    case 1:
        return QStringLiteral(" %1").arg(member.statusName);
    case 2:
        // Two decimals are kept: a cost of 3.14159 reads " 3.14".
        return QStringLiteral(" %1").arg(QString::number(member.cost, 'f', 2));
    case 3:
        return QStringLiteral(" %1").arg(member.initTime);
    default:
        return QVariant();
    }
}

QVariant teamListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QList<QString> texts = headers();
    if (section >= 0 && section < texts.size())
        return texts.at(section);
    return QVariant();
}
