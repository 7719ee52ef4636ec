#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One activity of the banner.
struct strc_banner
{
    QString activityImageUrl;
    QString activityWebUrl;
    QString localPath; // the picture's cache file: the cache folder, "/" and the id
    int id = 0;
};

Q_DECLARE_METATYPE(strc_banner)
Q_DECLARE_METATYPE(QList<strc_banner>)
