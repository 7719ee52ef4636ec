#pragma once

#include "accountcallbacks.h"
#include "httpasync.h"
#include "standinserver.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTest>

#include <functional>
#include <vector>

// Every account request with the exact body it sends, for the requests'
// own test and for the controller's forwarders of the same names.
namespace AccountRequestCases {

using Done = std::function<void()>;

// One account request: how to send it through Target (the requests or the
// controller's forwarder of the same name) and what must reach the service.
template <typename Target>
struct RequestCase
{
    // Must call Done once per request, whatever the reply says, because sendOne counts these
    // calls.
    std::function<void(Target *, Done)> send;
    QString path;
    QByteArray body; // exactly as it must go out: compact, keys sorted, types kept
    bool token; // the "access_token" header is there
    // True when the request must reach the configured server, false when it must reach the chosen
    // one.
    bool configuredServer;
};

// Ignores the reply's content: only that the request ends in one call.
template <typename... Args>
std::function<void(Args...)> counting(Done done)
{
    // The argument types are spelled out at each use, since they cannot be deduced from done; they
    // have to fit the callback of the method called.
    return [done](Args...) { done(); };
}

using Str = const QString &;

// V needs every method used below with matching parameters, or the table does not compile for it.
template <typename V>
QMap<QString, RequestCase<V>> accountRequestCases()
{
    // The key names the case and must be unique: assigning to a key a second time would silently
    // replace the earlier case.
    QMap<QString, RequestCase<V>> c;
    // The space and the "ö" must arrive as they are, not as escape sequences.
    c["loginByPwd"] = { [](V *v, Done d) { v->loginByPwd("alice", "p@ss wörd", counting<int, Str, Str>(d)); },
                        "/api/user/loginByPwd", R"({"password":"p@ss wörd","username":"alice"})", false, false };
    c["loginByMail"]
        = { [](V *v, Done d) { v->loginByMail("a@b.example", "123456", counting<int, Str, Str>(d)); },
            "/api/user/loginByMail", R"({"mailAddress":"a@b.example","verifyCode":"123456"})", false, false };
    c["loginByMobile"]
        = { [](V *v, Done d) { v->loginByMobile("+86", "13800000000", "654321", counting<int, Str, Str>(d)); },
            "/api/user/loginByMobile", R"({"dialingCode":"+86","mobileNumber":"13800000000","verifyCode":"654321"})",
            false, false };
    c["getImgVerifyCode"] = { [](V *v, Done d) { v->getImgVerifyCode("login", counting<int, Str, Str, Str>(d)); },
                              "/api/common/getImgVerifyCode", R"({"moduleType":"login"})", false, false };
    // Dialing code "+86" puts the account under "mobileNumber". The two passwords differ on
    // purpose of the case: both must go out unchanged, with no comparison before sending.
    c["userRegister mobile region, invitation"] = {
        [](V *v, Done d) {
            v->userRegister("+86", "13800000000", "pw1", "pw2", "INV7", "111111", counting<int, Str, Str>(d));
        },
        "/api/user/register",
        R"({"dialingCode":"+86","mobileNumber":"13800000000","password":"pw1","rePassword":"pw2","recommendCode":"INV7","verifyCode":"111111"})",
        true, false
    };
    // Any other dialing code, here "+44", puts the account under "mailAddress". The empty
    // invitation code must leave "recommendCode" out of the body altogether.
    c["userRegister mail region, no invitation"]
        = { [](V *v, Done d) {
               v->userRegister("+44", "a@b.example", "pw", "pw", "", "2", counting<int, Str, Str>(d));
           },
            "/api/user/register",
            R"({"dialingCode":"+44","mailAddress":"a@b.example","password":"pw","rePassword":"pw","verifyCode":"2"})",
            true, false };
    // Unlike the empty invitation code of a sign-up, an empty picture code stays in the body as an
    // empty string.
    c["sendMailVerifyCode"]
        = { [](V *v, Done d) { v->sendMailVerifyCode("a@b.example", "", "uuid-1", "register", counting<int, Str>(d)); },
            "/api/user/sendMailVerifyCode",
            R"({"imgVerifyCode":"","mailAddress":"a@b.example","moduleType":"register","uuid":"uuid-1"})", false,
            false };
    c["sendSmsVerifyCode"]
        = { [](V *v, Done d) { v->sendSmsVerifyCode("+86", "138", "", "uuid-2", "modifyPwd", counting<int, Str>(d)); },
            "/api/user/sendSmsVerifyCode",
            R"({"dialingCode":"+86","imgVerifyCode":"","mobileNumber":"138","moduleType":"modifyPwd","uuid":"uuid-2"})",
            false, false };
    // A request without parameters still sends an empty JSON object, not an empty body.
    c["getSourceLanguageList"]
        = { [](V *v, Done d) { v->getSourceLanguageList(counting<int, Str, std::vector<TranslationLanguage>>(d)); },
            "/api/config/getSourceLanguaueList", "{}", true, false };
    c["getTargetLanguageList"]
        = { [](V *v, Done d) { v->getTargetLanguageList(counting<int, Str, std::vector<TranslationLanguage>>(d)); },
            "/api/config/getTargetLanguaueList", "{}", true, false };
    c["getSpeakers"] = { [](V *v, Done d) { v->getSpeakers(counting<int, Str, std::vector<VoiceData>>(d)); },
                         "/api/config/getSpeakers", "{}", true, false };
    c["getMobileDialingList"]
        = { [](V *v, Done d) { v->getMobileDialingList(counting<int, Str, std::vector<PhoneRegionInfo>>(d)); },
            "/api/common/getMobileDialingList", "{}", true, false };
    // The account follows the sign-up's rule: "+86" gives "mobileNumber", while "+1" in the next
    // case gives "mailAddress".
    c["modifyPassword mobile region"]
        = { [](V *v, Done d) { v->modifyPassword("+86", "138", "n1", "n2", "9", counting<int, Str>(d)); },
            "/api/user/modify/password",
            R"({"dialingCode":"+86","mobileNumber":"138","password":"n1","rePassword":"n2","verifyCode":"9"})", true,
            false };
    c["modifyPassword mail region"]
        = { [](V *v, Done d) { v->modifyPassword("+1", "x@y.example", "n1", "n1", "9", counting<int, Str>(d)); },
            "/api/user/modify/password",
            R"({"dialingCode":"+1","mailAddress":"x@y.example","password":"n1","rePassword":"n1","verifyCode":"9"})",
            true, false };
    // templateId must stay a JSON number: 3, not "3".
    c["saveConversation"]
        = { [](V *v, Done d) {
               v->saveConversation("My chat", "conv-9", 3, counting<int, Str, int, int, int, int, int>(d));
           },
            "/api/chatbot/saveConversation", R"({"chatName":"My chat","conversationId":"conv-9","templateId":3})", true,
            false };
    c["voiceGenExport"]
        = { [](V *v, Done d) { v->voiceGenExport("hello", 7, counting<HttpResult, QByteArray>(d)); },
            "/business/voiceGen/export", R"({"isPlay":false,"message":"hello","ttsSpeaker":7})", true, false };
    // Shares its path with voiceGenExport; only "isPlay" tells the two apart.
    c["voiceGenPlay"]
        = { [](V *v, Done d) { v->voiceGenPlay("hello", 7, counting<HttpResult, QByteArray>(d)); },
            "/business/voiceGen/export", R"({"isPlay":true,"message":"hello","ttsSpeaker":7})", true, false };
    c["getChatbotTemplate"]
        = { [](V *v, Done d) { v->getChatbotTemplate(12, counting<int, Str, Str, int, Str, bool, Str, int>(d)); },
            "/api/config/getChatbotTemplate", R"({"templateId":12})", true, false };
    c["getOcrSourceLanguages"]
        = { [](V *v, Done d) { v->getOcrSourceLanguages(counting<int, Str, std::vector<TranslationLanguage>>(d)); },
            "/api/config/ocr/getSupportLanguage", R"({"languageType":11})", true, false };
    // Same path as the source languages; the languageType, 12 here and 11 there, makes the
    // difference.
    c["getOcrTargetLanguages"]
        = { [](V *v, Done d) { v->getOcrTargetLanguages(counting<int, Str, std::vector<TranslationLanguage>>(d)); },
            "/api/config/ocr/getSupportLanguage", R"({"languageType":12})", true, false };
    // The arguments run source, then target, but sorted keys put "dstLanguage" first. Swapped
    // languages would show up as a different body.
    c["ocrTranslate"]
        = { [](V *v, Done d) { v->ocrTranslate("aGk=", "zh", "en", counting<int, Str, const ScreenShotData &>(d)); },
            "/business/ocr/translate", R"({"dstLanguage":"en","imageBase64":"aGk=","srcLanguage":"zh"})", true, false };
    // The only case expected at the configured server.
    c["getDomainList"] = { [](V *v, Done d) { v->getDomainList(counting<int, Str, std::vector<DomainName>>(d)); },
                           "/api/common/domainList", "{}", true, true };
    c["getTranHistory"]
        = { [](V *v, Done d) { v->getTranHistory("conv-1", counting<int, Str, const SummaryStatus &>(d)); },
            "/api/translate/getTranHistory", R"({"conversationId":"conv-1"})", true, false };
    return c;
}

// Sends one request through target, waits for its one callback and returns
// what the server it belongs to received; the other server must see nothing.
template <typename Target>
StandinRequest sendOne(Target *target, const RequestCase<Target> &request, StandinServer &configured,
                       StandinServer &chosen)
{
    int calls = 0;
    request.send(target, [&calls] { ++calls; });
    // The QtTest macros leave the enclosing function with a bare return on failure, which does not
    // compile in a function that returns a value; hence the lambdas. A failed check therefore ends
    // only its lambda, and sendOne goes on.
    [&] { QTRY_COMPARE(calls, 1); }();
    StandinServer &receiver = request.configuredServer ? configured : chosen;
    StandinServer &other = request.configuredServer ? chosen : configured;
    [&] {
        // These are total counts, so both servers must have no recorded requests when sendOne is
        // called.
        QCOMPARE(other.requestCount(), 0);
        QCOMPARE(receiver.requestCount(), 1);
    }();
    // Gives a wrongly repeated callback 20 ms to arrive; the check before it would have passed at
    // the first call.
    QTest::qWait(20);
    [&] { QCOMPARE(calls, 1); }();
    // With nothing received, value(0) gives a default-constructed request instead of reading past
    // the end, so the caller's comparisons can still run.
    return receiver.requests().value(0);
}

} // namespace AccountRequestCases
