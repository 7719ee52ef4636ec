#pragma once

#include "accountcallbacks.h"
#include "httpasync.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class HttpCallbackPacketRaw;
class QJsonObject;

// The account-level requests: sign-in, languages, speakers, chat templates,
// OCR, summaries, speech export. Each sends one JSON POST through the HTTP
// worker and returns at once; the callback runs once, on the GUI thread, when
// the reply has been dispatched. The caches of the replies live here too.
class AccountRequests : public QObject
{
    Q_OBJECT

public:
    static AccountRequests *instance();

    // Starts the HTTP worker and connects it to the dispatcher; once.
    void init();
    // Stops the worker and frees what is still in flight; harmless twice.
    void stop();
    HttpAsync *httpAsync() { return &m_http; }

    void loginByPwd(const QString &username, const QString &password,
                    std::function<AccountCallbacks::TokenReply> callback);
    void loginByMail(const QString &mailAddress, const QString &verifyCode,
                     std::function<AccountCallbacks::TokenReply> callback);
    void loginByMobile(const QString &dialingCode, const QString &mobileNumber, const QString &verifyCode,
                       std::function<AccountCallbacks::TokenReply> callback);
    void getImgVerifyCode(const QString &moduleType, std::function<AccountCallbacks::ImgVerifyCodeReply> callback);
    // The callback receives (code, accessToken, msg).
    void userRegister(const QString &dialingCode, const QString &account, const QString &password,
                      const QString &rePassword, const QString &recommendCode, const QString &verifyCode,
                      std::function<AccountCallbacks::TokenReply> callback);
    void sendMailVerifyCode(const QString &mailAddress, const QString &imgVerifyCode, const QString &uuid,
                            const QString &moduleType, std::function<AccountCallbacks::ResultReply> callback);
    void sendSmsVerifyCode(const QString &dialingCode, const QString &mobileNumber, const QString &imgVerifyCode,
                           const QString &uuid, const QString &moduleType,
                           std::function<AccountCallbacks::ResultReply> callback);
    void getSourceLanguageList(std::function<AccountCallbacks::LanguagesReply> callback);
    void getTargetLanguageList(std::function<AccountCallbacks::LanguagesReply> callback);
    void getSpeakers(std::function<AccountCallbacks::SpeakersReply> callback);
    void getMobileDialingList(std::function<AccountCallbacks::DialingCodesReply> callback);
    void modifyPassword(const QString &dialingCode, const QString &account, const QString &password,
                        const QString &rePassword, const QString &verifyCode,
                        std::function<AccountCallbacks::ResultReply> callback);
    void saveConversation(const QString &chatName, const QString &conversationId, int templateId,
                          std::function<AccountCallbacks::PageReply> callback);
    void voiceGenExport(const QString &message, int ttsSpeaker,
                        std::function<AccountCallbacks::VoiceGenReply> callback);
    void voiceGenPlay(const QString &message, int ttsSpeaker, std::function<AccountCallbacks::VoiceGenReply> callback);
    void getChatbotTemplate(int templateId, std::function<AccountCallbacks::ChatbotTemplateReply> callback);
    void getOcrSourceLanguages(std::function<AccountCallbacks::LanguagesReply> callback);
    void getOcrTargetLanguages(std::function<AccountCallbacks::LanguagesReply> callback);
    void ocrTranslate(const QString &imageBase64, const QString &srcLanguage, const QString &dstLanguage,
                      std::function<AccountCallbacks::ScreenShotReply> callback);
    // Asks the configured "Setting/host" server, never the chosen one.
    void getDomainList(std::function<AccountCallbacks::DomainListReply> callback);
    void getTranHistory(const QString &conversationId, std::function<AccountCallbacks::SummaryReply> callback);

    // ---- Reply dispatcher (accountreplies.cpp) ----
    // Reads the reply by the packet's type, refreshes the caches, reports a
    // login or sign-up (loginReplied), calls the callback once and deletes the
    // packet. A cache is replaced only by a well-formed reply with code 200,
    // except the screen-translation result, which every reply replaces.
    void onHttpRespond(HttpResult result, int code, const QByteArray &content, const QVariant &userParam);
    // The same for a packet that did not travel through the worker; takes it over.
    // networkError is the worker's code: a failure's QNetworkReply error, else -1.
    void dispatchReply(HttpCallbackPacketRaw *packet, HttpResult result, const QByteArray &content,
                       int networkError = -1);

    const std::vector<TranslationLanguage> &sourceLanguages() const { return m_sourceLanguages; }
    const std::vector<TranslationLanguage> &targetLanguages() const { return m_targetLanguages; }
    const std::vector<TranslationLanguage> &ocrSourceLanguages() const { return m_ocrSourceLanguages; }
    const std::vector<TranslationLanguage> &ocrTargetLanguages() const { return m_ocrTargetLanguages; }
    const std::vector<DomainName> &domainList() const { return m_domainList; }
    const ScreenShotData &screenShotData() const { return m_screenShotData; }
    const SummaryStatus &summaryStatus() const { return m_summaryStatus; }
    const std::vector<VoiceData> &speakers() const { return m_speakers; }
    const std::vector<PhoneRegionInfo> &phoneRegions() const { return m_phoneRegions; }

    // ---- Lookups in the caches (accountlookups.cpp) ----
    // Lookups scan from the front, compare exactly and take the first match.
    bool findSourceLanguage(const QString &code, TranslationLanguage &out) const;
    bool findTargetLanguage(const QString &code, TranslationLanguage &out) const;
    bool findOcrSourceLanguage(const QString &code, TranslationLanguage &out) const;
    bool findOcrTargetLanguage(const QString &code, TranslationLanguage &out) const;
    bool findSpeaker(int id, VoiceData &out) const;
    // Distinct ids, ascending; -1 stands for any language or gender.
    QList<int> speakerLanguages() const;
    QList<int> speakerGenders(int language) const;
    QList<int> speakerIds(int language, int gender) const;
    QString speakerLanguageName(int language) const;
    QString speakerGenderName(int gender) const;

signals:
    // Every login or sign-up reply, before its callback runs; the shell signs
    // the user in from it (connected directly, so the order holds).
    void loginReplied(int code, const QString &msg, const QString &token);

private:
    AccountRequests();
    ~AccountRequests() override;

    void postAccountRequest(HttpCallbackPacketRaw *packet, const QString &path, const QJsonObject &body);
    void dropPendingPackets();

    HttpAsync m_http;
    bool m_started = false;
    // Packets posted and not yet dispatched: a reply is dispatched once, and
    // whatever is still in flight at shutdown is freed.
    QSet<HttpCallbackPacketRaw *> m_pendingPackets;
    std::vector<TranslationLanguage> m_sourceLanguages;
    std::vector<TranslationLanguage> m_targetLanguages;
    std::vector<TranslationLanguage> m_ocrSourceLanguages;
    std::vector<TranslationLanguage> m_ocrTargetLanguages;
    std::vector<DomainName> m_domainList;
    ScreenShotData m_screenShotData;
    SummaryStatus m_summaryStatus;
    std::vector<VoiceData> m_speakers;
    std::vector<PhoneRegionInfo> m_phoneRegions;
};
