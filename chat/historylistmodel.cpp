/*
 * Serves saved chats to a table view as ready-made display text. setHistoryList replaces the whole
 * list inside a model reset and shortens each synopsis once, on the way in, so data only adds
 * padding. Header titles are translated at the moment the view asks for them.
 */
#include "historylistmodel.h"

historyListModel::historyListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int historyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int historyListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString historyListModel::shortSynopsis(const QString &synopsis)
{
    // Counted in the characters the local encoding's bytes read back to as
    // UTF-8: the same as the synopsis's own where the locale is UTF-8.
    const QString counted = QString::fromUtf8(synopsis.toLocal8Bit());
    if (counted.size() <= 10)
        return synopsis;
    // Counts UTF-16 units: an 11-letter "abcdefghijk" becomes "abcdefgh...", while 10 letters stay
    // whole. If units 7 and 8 form a surrogate pair, the cut moves back to 7 and the pair is
    // dropped whole.
    int cut = 8;
    if (synopsis.size() > cut && synopsis.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return QStringLiteral("%1...").arg(synopsis.left(cut));
}

void historyListModel::setHistoryList(const QVector<strc_ChatHistory> &list)
{
    beginResetModel();
    m_rows = list;
    for (strc_ChatHistory &row : m_rows)
        row.synopsis = shortSynopsis(row.synopsis);
    endResetModel();
}

QVariant historyListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return QVariant();
    const strc_ChatHistory &row = m_rows.at(index.row());
    const QString blank = QStringLiteral(" ");
    switch (index.column()) {
    case IdColumn:
        // One- and two-digit ids both come out 7 characters wide: 7 gets six spaces, 42 gets five.
        // Longer ids keep five spaces and grow, so 123 takes 8.
        return QString(row.id < 10 ? 6 : 5, QLatin1Char(' ')) + QString::number(row.id);
    case NameColumn:
        return blank + row.chatName;
    case TemplateColumn:
        return blank + row.templateName;
    case TimeColumn:
        return blank + row.updateTime;
    case SynopsisColumn:
        return blank + row.synopsis;
    // ActionsColumn ends here: it has a header but no text of its own.
    default:
        return QVariant();
    }
}

QVariant historyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case IdColumn:
        return tr("     ID");
    case NameColumn:
        return tr(" Chat Name");
    case TemplateColumn:
        return tr(" Bot Template");
    case TimeColumn:
        return tr(" Date and Time");
    case SynopsisColumn:
        return tr(" Synopsis");
    case ActionsColumn:
        return tr(" Actions");
    default:
        return QVariant();
    }
}

void historyListModel::retranslate()
{
    // No title is cached, so the signal alone makes the view fetch them again through headerData.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
