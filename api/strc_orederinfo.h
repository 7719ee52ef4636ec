#pragma once

#include <QMetaType>
#include <QString>

// A payment QR reply; id, payPlatformType, kind, pageType and sequence are the
// request's (a failure keeps only the sequence).
struct strc_orederInfo
{
    int id = 0;
    int payPlatformType = 2;
    QString base64Image; // the QR image
    QString orderStr;
    QString checkoutUrl;
    int kind = 1;
    int pageType = 0;
    int sequence = 0;
};

Q_DECLARE_METATYPE(strc_orederInfo)
