#pragma once

#include <QMetaType>

// A payment QR request, built by the recharge pages. kind and pageType are not
// sent: the reply echoes them so that only the page that asked takes it.
struct strc_rechargeInfo
{
    int id = 0; // package price entry or point bundle
    int payPlatformType = 2; // 2 Alipay, 3 WeChat
    int payReturnShowType = 2;
    int kind = 1; // 1 package page, 0 points page
    int pageType = 0; // the package page's tier, 0 for the points page
    // Not sent either: numbers the request so that a page can tell the reply
    // to its latest request from an older one or from another dialog's.
    int sequence = 0;
};

Q_DECLARE_METATYPE(strc_rechargeInfo)
