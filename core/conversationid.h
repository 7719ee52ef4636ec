#pragma once

#include <QString>

// A conversation id names the files of a conversation's record, so only a
// plain name may reach the file system: ASCII letters, digits, '-' and '_'.
// The interpretation window writes the records under this folder; the record
// and history windows read and delete them through the same rule.
class ConversationId
{
public:
    static bool isValid(const QString &id);

    // The folder of the records: "data" in the per-user application data.
    static QString dataFolder();

    // The file "<id><suffix>" inside folder, or an empty text when the id is
    // no plain name or the path would leave the folder; why says which.
    static QString recordPath(const QString &folder, const QString &id, const QString &suffix, QString *why = nullptr);
    static QString recordPath(const QString &id, const QString &suffix, QString *why = nullptr)
    {
        return recordPath(dataFolder(), id, suffix, why);
    }
};
