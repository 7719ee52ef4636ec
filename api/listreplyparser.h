#pragma once

#include "pagedrows.h"
#include "servicereply.h"
#include "strc_chatbotinfo.h"
#include "strc_chathistory.h"
#include "strc_chatrecord.h"
#include "strc_myvoice.h"
#include "strc_soundfilter.h"
#include "strc_soundlib.h"
#include "strc_transhistory.h"
#include "stru_userinfo.h"
#include "struc_teaminfo.h"

#include <QMap>
#include <QString>
#include <QVector>

// Reads the payload of a successful list reply. Missing or wrongly typed
// keys read as empty values and a missing array as an empty list; only the
// envelope (ServiceReply) decides whether a reply succeeded.
class ListReplyParser
{
public:
    static stru_UserInfo userInfo(const ServiceReply &reply);
    // The team list carries only pages, current and total of the paging block.
    static PagedRows<struc_teamInfo> teamMembers(const ServiceReply &reply);
    static PagedRows<strc_ChatbotInfo> chatbots(const ServiceReply &reply);
    static PagedRows<strc_ChatHistory> chatHistory(const ServiceReply &reply);
    static PagedRows<strc_chatRecord> chatRecords(const ServiceReply &reply);
    static PagedRows<strc_SoundLib> soundLibrary(const ServiceReply &reply);
    static PagedRows<strc_MyVoice> myVoices(const ServiceReply &reply);
    static PagedRows<strc_transHistory> transHistory(const ServiceReply &reply);
    // Label rows first, then language rows.
    static QVector<strc_SoundFilter> soundFilters(const ServiceReply &reply);
    // Type id to name; a repeated id keeps the later name.
    static QMap<int, QString> chatbotTypes(const ServiceReply &reply);
};
