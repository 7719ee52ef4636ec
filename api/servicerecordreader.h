#pragma once

#include "strc_chatbotinfo.h"
#include "strc_chathistory.h"
#include "strc_chatrecord.h"
#include "strc_globalinfo.h"
#include "strc_myvoice.h"
#include "strc_packdesc.h"
#include "strc_packpageinfo.h"
#include "strc_pointinfo.h"
#include "strc_soundfilter.h"
#include "strc_soundlib.h"
#include "strc_transhistory.h"
#include "strc_usertask.h"
#include "stru_userinfo.h"
#include "struc_teaminfo.h"

#include <QJsonObject>

// Fills one service record from its JSON object, key by key. Records read
// from an object without keys hold each conversion's empty value, which is
// not always the record's default (a voice's gender reads as 0, not 1).
class ServiceRecordReader
{
public:
    static stru_UserInfo userInfo(const QJsonObject &data);
    static struc_teamInfo teamMember(const QJsonObject &row);
    static strc_ChatbotInfo chatbot(const QJsonObject &row);
    static strc_ChatHistory chatHistory(const QJsonObject &row);
    static strc_chatRecord chatRecord(const QJsonObject &row);
    static strc_SoundFilter soundFilter(const QJsonObject &row, bool isLabel);
    static strc_SoundLib soundLib(const QJsonObject &row);
    static strc_MyVoice myVoice(const QJsonObject &row);
    static strc_transHistory transHistory(const QJsonObject &row);
    static strc_userTask userTask(const QJsonObject &row);
    static strc_pointInfo pointBundle(const QJsonObject &row);
    static strc_packDesc packDesc(const QJsonObject &row);
    // The benefit lines of a package: empty when `rows` is not an array.
    static QList<strc_packDesc> packDescList(const QJsonValue &rows);
    // One entry of the flat package list.
    static strc_packpageInfo flatPackage(const QJsonObject &row);
    static strc_globalInfo globalInfo(const QJsonObject &data);
};
