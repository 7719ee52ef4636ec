#pragma once

#include "jsonview.h"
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

#include <QList>

// Fills one service record from its JSON object, key by key. Records read
// from an object without keys hold each conversion's empty value, which is
// not always the record's default (a voice's gender reads as 0, not 1).
class ServiceRecordReader
{
public:
    static stru_UserInfo userInfo(const JsonView &data);
    static struc_teamInfo teamMember(const JsonView &row);
    static strc_ChatbotInfo chatbot(const JsonView &row);
    static strc_ChatHistory chatHistory(const JsonView &row);
    static strc_chatRecord chatRecord(const JsonView &row);
    static strc_SoundFilter soundFilter(const JsonView &row, bool isLabel);
    static strc_SoundLib soundLib(const JsonView &row);
    static strc_MyVoice myVoice(const JsonView &row);
    static strc_transHistory transHistory(const JsonView &row);
    static strc_userTask userTask(const JsonView &row);
    static strc_pointInfo pointBundle(const JsonView &row);
    static strc_packDesc packDesc(const JsonView &row);
    // The benefit lines of a package: empty when `rows` is not an array.
    static QList<strc_packDesc> packDescList(const JsonView &rows);
    // One entry of the flat package list.
    static strc_packpageInfo flatPackage(const JsonView &row);
    static strc_globalInfo globalInfo(const JsonView &data);
};
