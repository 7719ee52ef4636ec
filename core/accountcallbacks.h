#pragma once

#include "domainname.h"
#include "httpresult.h"
#include "phoneregioninfo.h"
#include "screenshotdata.h"
#include "summarystatus.h"
#include "translationlanguage.h"
#include "voicedata.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Callback signatures of the controller's account-level requests. Every
// request ends in exactly one call, on the GUI thread; a transfer failure or
// a time-out arrives as code 0 with an empty message.
namespace AccountCallbacks {

// Logins: (code, msg, accessToken). Sign-up: (code, accessToken, msg).
using TokenReply = void(int code, const QString &a, const QString &b);
using ImgVerifyCodeReply = void(int code, const QString &msg, const QString &img, const QString &uuid);
using ResultReply = void(int code, const QString &msg);
using LanguagesReply = void(int code, const QString &msg, std::vector<TranslationLanguage> list);
using SpeakersReply = void(int code, const QString &msg, std::vector<VoiceData> list);
using DialingCodesReply = void(int code, const QString &msg, std::vector<PhoneRegionInfo> list);
using PageReply = void(int code, const QString &msg, int current, int pages, int records, int size, int total);
// Speech export and play: the reply body on success, which may still be the
// service's JSON envelope of a refusal; the failure text or nothing otherwise.
using VoiceGenReply = void(HttpResult result, QByteArray content);
using ChatbotTemplateReply = void(int code, const QString &msg, const QString &description, int id,
                                  const QString &initialMessage, bool isRecommend, const QString &name, int type);
using ScreenShotReply = void(int code, const QString &msg, const ScreenShotData &data);
using DomainListReply = void(int code, const QString &msg, std::vector<DomainName> list);
using SummaryReply = void(int code, const QString &msg, const SummaryStatus &status);

} // namespace AccountCallbacks
