#pragma once

#include "accountcallbacks.h"
#include "httpasync.h"
#include "sessionstate.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

class ChatBot;
class ConformPointsDlg;
class CWebFunction;
class HttpCallbackPacketRaw;
class QWidget;
class Translation;
class VoiceCompositor;

// The application controller: one process-wide object that owns the long-lived
// services and windows, holds the sign-in state and switches the interface
// language. Every part of the program reaches it through instance().
class Vornelle : public QObject
{
    Q_OBJECT

public:
    static Vornelle *instance();

    // Start-up wiring; called once by main after the settings are open.
    void init();
    void showLoginWindow();
    // Deletes the windows and stops the workers; runs before the application
    // object goes away, whichever way the event loop ended.
    void shutdown();

    // Read from worker threads too; guarded copies.
    static QString accessToken() { return SessionState::accessToken(); }
    static int language() { return SessionState::language(); }
    static QString languageCode() { return SessionState::languageCode(); }

    bool isSignedIn() const { return m_signedIn; }

    void onLoginSucceeded(int code, const QString &msg, const QString &token);
    void logout(bool kicked);
    void switchLanguage(int language);
    void notifyFontChange(int size);

    static bool isNewerVersion(const QString &offeredVersion);

    // ---- Streaming clients (vornelleclients.cpp) ----
    // Each lives on a thread of its own; never null.
    Translation *translation() const { return m_translation.get(); }
    VoiceCompositor *voiceCompositor() const { return m_voiceCompositor.get(); }
    ChatBot *chatBot() const { return m_chatBot.get(); }
    CWebFunction *webFunction() const { return m_webFunction.get(); }
    // Ends every stream and the push channel, each within its bound of
    // 1000 ms; quitting calls it, and shutdown() does too. Harmless twice.
    void releaseClients();

    // ---- Account-level requests (vornellerequests.cpp) ----
    // Each sends one JSON POST through the HTTP worker and returns at once;
    // the callback runs once, on the GUI thread, when the reply has been
    // dispatched.

    // Starts the HTTP worker and connects it to the dispatcher; init() calls it.
    void initRequests();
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
    // conversationId and templateId are those the chat-bot client holds.
    void saveConversation(const QString &chatName, const QString &conversationId, int templateId,
                          std::function<AccountCallbacks::PageReply> callback);
    void voiceGenExport(const QString &message, int ttsSpeaker, std::function<AccountCallbacks::VoiceGenReply> callback);
    void voiceGenPlay(const QString &message, int ttsSpeaker, std::function<AccountCallbacks::VoiceGenReply> callback);
    void getChatbotTemplate(int templateId, std::function<AccountCallbacks::ChatbotTemplateReply> callback);
    void getOcrSourceLanguages(std::function<AccountCallbacks::LanguagesReply> callback);
    void getOcrTargetLanguages(std::function<AccountCallbacks::LanguagesReply> callback);
    void ocrTranslate(const QString &imageBase64, const QString &srcLanguage, const QString &dstLanguage,
                      std::function<AccountCallbacks::ScreenShotReply> callback);
    // Asks the configured "Setting/host" server, never the chosen one.
    void getDomainList(std::function<AccountCallbacks::DomainListReply> callback);
    void getTranHistory(const QString &conversationId, std::function<AccountCallbacks::SummaryReply> callback);

    // ---- Reply dispatcher and its caches (vornelledispatcher.cpp) ----
    // Reads the reply by the packet's type, refreshes the caches, runs the
    // sign-in handling for logins and sign-ups, calls the callback once and
    // deletes the packet. A cache is replaced only by a well-formed reply
    // with code 200.
    void onHttpRespond(HttpResult result, int code, const QByteArray &content, const QVariant &userParam);
    // The same for a packet that did not travel through the worker; takes it over.
    void dispatchReply(HttpCallbackPacketRaw *packet, HttpResult result, const QByteArray &content);

    const std::vector<TranslationLanguage> &sourceLanguages() const { return m_sourceLanguages; }
    const std::vector<TranslationLanguage> &targetLanguages() const { return m_targetLanguages; }
    const std::vector<TranslationLanguage> &ocrSourceLanguages() const { return m_ocrSourceLanguages; }
    const std::vector<TranslationLanguage> &ocrTargetLanguages() const { return m_ocrTargetLanguages; }
    const std::vector<DomainName> &domainList() const { return m_domainList; }
    const ScreenShotData &screenShotData() const { return m_screenShotData; }
    const SummaryStatus &summaryStatus() const { return m_summaryStatus; }
    const std::vector<VoiceData> &speakers() const { return m_speakers; }
    const std::vector<PhoneRegionInfo> &phoneRegions() const { return m_phoneRegions; }

    // A toast over parent's window; an empty text shows the server-abnormal text.
    static void showMessage(QWidget *parent, const QString &text);
    // Asks the points-used-up question over parent; 1 when the user chose Recharge.
    static int showConformPointsDlg(QWidget *parent, const QString &message);

signals:
    void languageDataChanged();
    void sig_fontChange(int size);

public slots:
    void onWsStatus(int status, const QString &msg);

private:
    Vornelle();
    ~Vornelle() override;

    void loadCatalogues();
    void applyLanguage(int language);
    static void installFirst(QTranslator *translator);

    // Moves the clients to their threads and wires the push channel's status.
    void initClients();

    // ---- Account-level requests and replies ----
    void postAccountRequest(HttpCallbackPacketRaw *packet, const QString &path, const QJsonObject &body);
    void requestDialingCodesForLanguage();
    void dropPendingPackets();

    HttpAsync m_http;
    bool m_requestsStarted = false;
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

    std::unique_ptr<Translation> m_translation;
    std::unique_ptr<VoiceCompositor> m_voiceCompositor;
    std::unique_ptr<ChatBot> m_chatBot;
    std::unique_ptr<CWebFunction> m_webFunction;

    QTranslator m_englishTranslator;
    QTranslator m_chineseTranslator;
    QTranslator m_qtChineseTranslator;
    QPointer<ConformPointsDlg> m_conformPointsDlg;
    bool m_signedIn = false;
    bool m_initialised = false;
    bool m_shutDown = false;
};
