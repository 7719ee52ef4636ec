#pragma once

#include "accountcallbacks.h"
#include "hook.h"
#include "httpasync.h"
#include "navig_type.h"
#include "navigator.h"
#include "sessionstate.h"
#include "strc_globalinfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

class ChatBot;
class HiddenWindowRelease;
class HttpCallbackPacketRaw;
class CWebFunction;
class QAudioDeviceInfo;
class QEventLoopLocker;
class QWidget;
class RobotChatMainUI;
class WConversationSuggestion;
class WLoginUI;
class WRobotNavigation;
class WSettingMainUi;
class WSpeechGenerationUi;
class WTranslationMain;
class Translation;
class VoiceCompositor;
class WindowRegistry;

// The application controller: one process-wide object that owns the shell
// (the floating window, the tray, the hot keys and navigation), holds the
// sign-in state and switches the interface language. The windows of the
// features reach it only through Navigator, AccountRequests,
// StreamingClients and the widget kit; the names below stay callable as
// thin forwarders to those.
class Vornelle : public Navigator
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

    void onLoginSucceeded(int code, const QString &msg, const QString &token);
    void logout(bool kicked);
    void switchLanguage(int language) override;

    static bool isNewerVersion(const QString &offeredVersion);

    // ---- Windows: each built once through the registry when first needed, deleted by shutdown() ----
    // Every window of the program, its floating-window entries and hot keys
    // (vornellewindows.cpp); init() registers them in windows().
    static void registerWindows(WindowRegistry &registry);
    WindowRegistry &windows() const;
    // Each builds its window if it is not yet.
    WLoginUI *loginUi() const;
    WTranslationMain *translationMain() const;
    WConversationSuggestion *conversationSuggestion() const;
    RobotChatMainUI *robotChatMainUi() const;
    WSpeechGenerationUi *speechGenerationUi() const;
    WSettingMainUi *settingMainUi() const;
    // Builds the floating window if it is not yet.
    WRobotNavigation *robotNavigation();
    bool isConversationSuggestionVisible() const override;
    Hook *hook() { return &m_hook; }
    void refreshTranslationSpeakers() override;
    void refreshSettingWindow() override;

    // ---- Navigation (vornellenavigation.cpp) ----
    void openFeature(int type) override;
    void openTaskTarget(int taskId) override;
    void showSettingPage(int pageType) override;
    void openChatConversation(const QString &conversationId) override;
    void setNavigationChecked(bool on, int type) override;

    // ---- Forwarders to AccountRequests, AudioDevices and StreamingClients (vornelleforwarders.cpp) ----
    bool findSourceLanguage(const QString &code, TranslationLanguage &out) const;
    bool findTargetLanguage(const QString &code, TranslationLanguage &out) const;
    bool findSpeaker(int id, VoiceData &out) const;
    QList<int> speakerLanguages() const;
    QList<int> speakerGenders(int language) const;
    QList<int> speakerIds(int language, int gender) const;
    QString speakerLanguageName(int language) const;
    QString speakerGenderName(int gender) const;

    static QList<QAudioDeviceInfo> inputDevices();
    static QList<QAudioDeviceInfo> outputDevices();
    static QAudioDeviceInfo findInputDevice(const QString &name, const QString &realm);
    static QAudioDeviceInfo findOutputDevice(const QString &name, const QString &realm);
    static bool audioDeviceExists(bool input, const QString &name, const QString &realm);

    Translation *translation() const;
    VoiceCompositor *voiceCompositor() const;
    ChatBot *chatBot() const;
    CWebFunction *webFunction() const;
    // Ends every stream and the push channel; quitting calls it, and
    // shutdown() does too. Harmless twice.
    void releaseClients();

    void initRequests();
    HttpAsync *httpAsync();
    void loginByPwd(const QString &username, const QString &password,
                    std::function<AccountCallbacks::TokenReply> callback);
    void loginByMail(const QString &mailAddress, const QString &verifyCode,
                     std::function<AccountCallbacks::TokenReply> callback);
    void loginByMobile(const QString &dialingCode, const QString &mobileNumber, const QString &verifyCode,
                       std::function<AccountCallbacks::TokenReply> callback);
    void getImgVerifyCode(const QString &moduleType, std::function<AccountCallbacks::ImgVerifyCodeReply> callback);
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
    void getDomainList(std::function<AccountCallbacks::DomainListReply> callback);
    void getTranHistory(const QString &conversationId, std::function<AccountCallbacks::SummaryReply> callback);
    void onHttpRespond(HttpResult result, int code, const QByteArray &content, const QVariant &userParam);
    void dispatchReply(HttpCallbackPacketRaw *packet, HttpResult result, const QByteArray &content);

    const std::vector<TranslationLanguage> &sourceLanguages() const;
    const std::vector<TranslationLanguage> &targetLanguages() const;
    const std::vector<TranslationLanguage> &ocrSourceLanguages() const;
    const std::vector<TranslationLanguage> &ocrTargetLanguages() const;
    const std::vector<DomainName> &domainList() const;
    const ScreenShotData &screenShotData() const;
    const SummaryStatus &summaryStatus() const;
    const std::vector<VoiceData> &speakers() const;
    const std::vector<PhoneRegionInfo> &phoneRegions() const;

    static void showMessage(QWidget *parent, const QString &text);
    static int showConformPointsDlg(QWidget *parent, const QString &message);

signals:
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
    // The floating window, once, while the program runs.
    void buildFloatingWindow();
    // Waits for the login window's first frame.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool hasWindows() const { return m_initialised && !m_shutDown; }
    void placeFloatingWindow();
    bool isPushChannelConnected() const;
    // Opens the window registered for a navigation code.
    void openWindow(int code);
    void applyLanguage(int language);
    static void installFirst(QTranslator *translator);
    void requestDialingCodesForLanguage();
    // After a switch: asks again for what the service names in the caller's
    // language; languageDataChanged once every answer is in.
    void requestLanguageData();

    QTranslator m_englishTranslator;
    QTranslator m_chineseTranslator;
    QTranslator m_qtChineseTranslator;

    QPointer<WRobotNavigation> m_robotNavigation;
    std::unique_ptr<HiddenWindowRelease> m_hiddenWindowRelease;
    Hook m_hook;

    // Held while signed in: closing the login window then must not end the
    // program, whose entry points from there on are the floating window and
    // the tray.
    std::unique_ptr<QEventLoopLocker> m_keepRunning;
    bool m_signedIn = false;
    // The account centre came up after this sign-in already: a second global
    // reply, or one left from an earlier session, brings it up no more.
    bool m_accountCentreShown = false;
    bool m_initialised = false;
    bool m_shutDown = false;
};
