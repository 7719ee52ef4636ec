#pragma once

#include "accountcallbacks.h"
#include "hook.h"
#include "httpasync.h"
#include "navig_type.h"
#include "sessionstate.h"
#include "strc_globalinfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

class CaptureScreen;
class ChatBot;
class ConformPointsDlg;
class CWebFunction;
class HttpCallbackPacketRaw;
class QAudioDeviceInfo;
class QEventLoopLocker;
class QWidget;
class RobotChatMainUI;
class UpdateProcedureUi;
class WConversationSuggestion;
class WLoginUI;
class WRobotNavigation;
class WSettingMainUi;
class WSpeechGenerationUi;
class WTranslationMain;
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
    // Deletes the windows and stops the workers, once; runs before the
    // application object goes away, whichever way the event loop ended.
    void shutdown();
    // Quits the program: the event loop ends with 0, and shutdown() follows
    // once every loop has returned, so that no window is deleted under a
    // modal dialog still on the stack.
    void quit();

    // Read from worker threads too; guarded copies.
    static QString accessToken() { return SessionState::accessToken(); }
    static int language() { return SessionState::language(); }
    static QString languageCode() { return SessionState::languageCode(); }

    bool isSignedIn() const { return m_signedIn; }

    // The top-level windows; created by init(), deleted by shutdown().
    WLoginUI *loginUi() const;

    void onLoginSucceeded(int code, const QString &msg, const QString &token);
    void logout(bool kicked);
    void switchLanguage(int language);
    void notifyFontChange(int size);

    static bool isNewerVersion(const QString &offeredVersion);

    // ---- Windows (null before init() and after quitting) ----
    WTranslationMain *translationMain() const;
    WConversationSuggestion *conversationSuggestion() const;
    RobotChatMainUI *robotChatMainUi() const;
    WSpeechGenerationUi *speechGenerationUi() const;
    WRobotNavigation *robotNavigation() const;
    WSettingMainUi *settingMainUi() const;
    CaptureScreen *captureScreen() const;
    UpdateProcedureUi *updateProcedureUi() const;
    bool isConversationSuggestionVisible() const;
    Hook *hook() { return &m_hook; }
    // The voice library added a voice: an open interpretation window reloads
    // its voice choice.
    void refreshTranslationSpeakers();
    // After a language switch: the main window builds its recharge dialog again.
    void refreshSettingWindow();

    // ---- Navigation (vornellenavigation.cpp) ----
    // The main window's home cards: 1, 2, 0 or 6.
    void openFeature(int type);
    // The task centre's action for an unfinished task: 3 interpretation,
    // 2 the official account.
    void openTaskTarget(int taskId);
    // The windows' settings links, with a SettingPageType.
    void showSettingPage(int pageType);
    // The chat-history list.
    void openChatConversation(const QString &conversationId);
    // Marks (on) or clears the floating window's entry of a Navig_Type.
    void setNavigationChecked(bool on, int type);

    // ---- Lookups in the caches and the audio devices (vornellelookups.cpp) ----
    // Lookups scan from the front, compare exactly and take the first match.
    bool findSourceLanguage(const QString &code, TranslationLanguage &out) const;
    bool findTargetLanguage(const QString &code, TranslationLanguage &out) const;
    bool findSpeaker(int id, VoiceData &out) const;
    // Distinct ids, ascending; -1 stands for any language or gender.
    QList<int> speakerLanguages() const;
    QList<int> speakerGenders(int language) const;
    QList<int> speakerIds(int language, int gender) const;
    QString speakerLanguageName(int language) const;
    QString speakerGenderName(int gender) const;

    // Devices of the realm "default" only, in the platform's order.
    static QList<QAudioDeviceInfo> inputDevices();
    static QList<QAudioDeviceInfo> outputDevices();
    // The device with exactly that name and realm, else the platform's
    // default device (null, with a warning, when there is no sound system).
    static QAudioDeviceInfo findInputDevice(const QString &name, const QString &realm);
    static QAudioDeviceInfo findOutputDevice(const QString &name, const QString &realm);
    // False for an empty name without looking.
    static bool audioDeviceExists(bool input, const QString &name, const QString &realm);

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

    // A toast over parent's window; an empty text shows the server-abnormal text.
    static void showMessage(QWidget *parent, const QString &text);
    // Asks the points-used-up question over parent; 1 when the user chose Recharge.
    static int showConformPointsDlg(QWidget *parent, const QString &message);

signals:
    void languageDataChanged();
    void sig_fontChange(int size);
    // A sign-in succeeded: the account push client connects with this token.
    void sig_startPushClient(const QString &token);

public slots:
    void onWsStatus(int status, const QString &msg);
    void slot_robot_nv_clicked(Navig_Type type);
    void slot_keyType(int type);
    // The global client configuration: an update offer, else the main window
    // shortly after sign-in; the web page addresses in both cases.
    void slot_global_replay(strc_globalInfo global_info);

private:
    Vornelle();
    ~Vornelle() override;

    void loadCatalogues();
    void createWindows();
    bool hasWindows() const { return m_initialised && !m_shutDown; }
    void deleteWindows();
    void placeFloatingWindow();
    bool isPushChannelConnected() const;
    // Restores a minimised window (and stops there), raises a visible one, or
    // refreshes, shows and raises a hidden one.
    static void bringUp(QWidget *window, const std::function<void()> &refresh);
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

    // Top-level windows, created by init() in this order (the login window
    // second) and deleted when the program quits.
    QPointer<WConversationSuggestion> m_conversationSuggestion;
    QPointer<WLoginUI> m_loginUi;
    QPointer<WTranslationMain> m_translationMain;
    QPointer<WRobotNavigation> m_robotNavigation;
    QPointer<RobotChatMainUI> m_robotChatMainUi;
    QPointer<WSpeechGenerationUi> m_speechGenerationUi;
    QPointer<WSettingMainUi> m_settingMainUi;
    QPointer<CaptureScreen> m_captureScreen;
    QPointer<UpdateProcedureUi> m_updateProcedureUi;
    Hook m_hook;

    // Held while signed in: closing the login window then must not end the
    // program, whose entry points from there on are the floating window and
    // the tray.
    std::unique_ptr<QEventLoopLocker> m_keepRunning;
    bool m_signedIn = false;
    bool m_initialised = false;
    bool m_shutDown = false;
};
