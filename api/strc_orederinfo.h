#pragma once

#include <QMetaType>
#include <QString>

// A payment QR reply; id, payPlatformType, kind and pageType are the request's.
struct strc_orederInfo
{
    int id = 0;
    int payPlatformType = 2;
    QString base64Image; // the QR image
    QString orderStr;
    QString checkoutUrl;
    int kind = 1;
    int pageType = 0;
};

Q_DECLARE_METATYPE(strc_orederInfo)
