#pragma once

#include <QMetaType>
#include <QString>

// The global client configuration.
struct strc_globalInfo
{
    QString newestFileUrl; // installer of the newest version
    bool forceUpdate = false;
    QString appWinVersion;
    QString updateInfo; // release notes, one line per line feed
    QString websiteDownloadUrl;
    QString assistWechatUrl;
    QString inviteActivityUrl;
    QString helpDocUrl;
};

Q_DECLARE_METATYPE(strc_globalInfo)
