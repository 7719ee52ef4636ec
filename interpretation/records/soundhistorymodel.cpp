/*
 * Serves a table view one page of conversations, replaced as a whole by setRecords(). The titles
 * are kept as untranslated keys and looked up when the header asks for them.
 */
#include "soundhistorymodel.h"

#include <QCoreApplication>

namespace {

// The macro only marks the strings for extraction. The context must match the one in headerData(),
// and the leading space belongs to the key, or the lookup finds nothing.
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("soundHistoryModel", " Name"),
    QT_TRANSLATE_NOOP("soundHistoryModel", " Translation Type"),
    QT_TRANSLATE_NOOP("soundHistoryModel", " Actions"),
};

} // namespace

soundHistoryModel::soundHistoryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    for (const char *header : kHeaders)
        m_headers << QString::fromLatin1(header);
}

int soundHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int soundHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant soundHistoryModel::data(const QModelIndex &index, int role) const
{
    // An index kept from a longer page gets an empty value instead of reading past the end.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size()
        || index.column() >= m_headers.size())
        return QVariant();
    const strc_transHistory &row = m_rows.at(index.row());
    switch (index.column()) {
    case 0:
        return QStringLiteral(" ") + row.transName;
    case 1:
        return QStringLiteral(" ") + row.transTypeName;
    default:
        return QVariant();
    }
}

QVariant soundHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Translated at every call, so the header follows the interface language.
    if (section >= 0 && section < int(std::size(kHeaders)))
        return QCoreApplication::translate("soundHistoryModel", kHeaders[section]);
    if (section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return QVariant();
}

void soundHistoryModel::setRecords(const QVector<strc_transHistory> &records)
{
    // The swap must lie between the two reset calls: they make attached views drop their indexes
    // and read the new rows.
    beginResetModel();
    m_rows = records;
    endResetModel();
}
