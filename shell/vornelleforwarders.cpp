// The controller's names for what now lives below the windows: the account
// requests and their caches, the audio devices and the streaming clients.

#include "vornelle.h"

#include "accountrequests.h"
#include "audiodevices.h"
#include "conformpointsdlg.h"
#include "streamingclients.h"
#include "wtip.h"

#include <QAudioDeviceInfo>

namespace {

// The account forwarders below all reach the one AccountRequests object through this function, so
// they share its state. Inside a Vornelle method the unqualified name is looked up in the class
// first, so a Vornelle member named requests would take over these calls.
AccountRequests *requests()
{
    return AccountRequests::instance();
}

} // namespace

// Test the returned bool before reading out. This layer neither clears nor presets it, so after a
// miss it holds whatever the caller or the lookup left there.
bool Vornelle::findSourceLanguage(const QString &code, TranslationLanguage &out) const
{
    return requests()->findSourceLanguage(code, out);
}

bool Vornelle::findTargetLanguage(const QString &code, TranslationLanguage &out) const
{
    return requests()->findTargetLanguage(code, out);
}

bool Vornelle::findSpeaker(int id, VoiceData &out) const
{
    return requests()->findSpeaker(id, out);
}

// The three speaker queries narrow by their arguments: none here, a language in speakerGenders(),
// then a language and a gender in speakerIds(). These languages are ints, while the translation
// lookups above take a QString code, so the two kinds of key cannot be swapped.
QList<int> Vornelle::speakerLanguages() const
{
    return requests()->speakerLanguages();
}

QList<int> Vornelle::speakerGenders(int language) const
{
    return requests()->speakerGenders(language);
}

QList<int> Vornelle::speakerIds(int language, int gender) const
{
    return requests()->speakerIds(language, gender);
}

QString Vornelle::speakerLanguageName(int language) const
{
    return requests()->speakerLanguageName(language);
}

QString Vornelle::speakerGenderName(int gender) const
{
    return requests()->speakerGenderName(gender);
}

// The audio calls use static functions of AudioDevices and bypass requests(). The list comes back
// by value, so one that a caller keeps does not follow devices being plugged in or removed.
QList<QAudioDeviceInfo> Vornelle::inputDevices()
{
    return AudioDevices::inputDevices();
}

QList<QAudioDeviceInfo> Vornelle::outputDevices()
{
    return AudioDevices::outputDevices();
}

// A device is identified by name and realm together, because Qt can list the same device name
// under more than one audio plugin. Passing only the name on would lose that distinction.
QAudioDeviceInfo Vornelle::findInputDevice(const QString &name, const QString &realm)
{
    return AudioDevices::findInputDevice(name, realm);
}

QAudioDeviceInfo Vornelle::findOutputDevice(const QString &name, const QString &realm)
{
    return AudioDevices::findOutputDevice(name, realm);
}

bool Vornelle::audioDeviceExists(bool input, const QString &name, const QString &realm)
{
    return AudioDevices::audioDeviceExists(input, name, realm);
}

// The const covers the controller only: the pointer is to a client the caller can change. Ask for
// it again at each use instead of storing it, since releaseClients() acts on the same
// StreamingClients object.
Translation *Vornelle::translation() const
{
    return StreamingClients::instance()->translation();
}

VoiceCompositor *Vornelle::voiceCompositor() const
{
    return StreamingClients::instance()->voiceCompositor();
}

ChatBot *Vornelle::chatBot() const
{
    return StreamingClients::instance()->chatBot();
}

CWebFunction *Vornelle::webFunction() const
{
    return StreamingClients::instance()->webFunction();
}

// One call covers the object that hands out all four clients above; this interface has no way to
// release just one of them.
void Vornelle::releaseClients()
{
    StreamingClients::instance()->release();
}

// No forwarder here checks that this has run, so the order of start-up rests with the caller.
void Vornelle::initRequests()
{
    requests()->init();
}

HttpAsync *Vornelle::httpAsync()
{
    return requests()->httpAsync();
}

void Vornelle::loginByPwd(const QString &username, const QString &password,
                          std::function<AccountCallbacks::TokenReply> callback)
{
    // The callback was taken by value, so moving it on hands over its captured state without a
    // copy. It must be the last use of callback in the method. Anything the callable captured by
    // reference has to outlive the call that finally runs it.
    requests()->loginByPwd(username, password, std::move(callback));
}

void Vornelle::loginByMail(const QString &mailAddress, const QString &verifyCode,
                           std::function<AccountCallbacks::TokenReply> callback)
{
    requests()->loginByMail(mailAddress, verifyCode, std::move(callback));
}

// The dialing code travels as its own argument and is not joined to the number here. All three
// logins take a TokenReply callback, so one handler can serve them.
void Vornelle::loginByMobile(const QString &dialingCode, const QString &mobileNumber, const QString &verifyCode,
                             std::function<AccountCallbacks::TokenReply> callback)
{
    requests()->loginByMobile(dialingCode, mobileNumber, verifyCode, std::move(callback));
}

void Vornelle::getImgVerifyCode(const QString &moduleType, std::function<AccountCallbacks::ImgVerifyCodeReply> callback)
{
    requests()->getImgVerifyCode(moduleType, std::move(callback));
}

// Six strings of one type follow each other, so the compiler cannot notice two that are swapped;
// keep the order the same as in AccountRequests. Both password entries are passed on without being
// compared here.
void Vornelle::userRegister(const QString &dialingCode, const QString &account, const QString &password,
                            const QString &rePassword, const QString &recommendCode, const QString &verifyCode,
                            std::function<AccountCallbacks::TokenReply> callback)
{
    requests()->userRegister(dialingCode, account, password, rePassword, recommendCode, verifyCode,
                             std::move(callback));
}

// The picture code and uuid are arguments of this method and of sendSmsVerifyCode(), while the
// logins take a separate verifyCode. The controller remembers none of them between calls, so the
// caller has to carry them from step to step.
void Vornelle::sendMailVerifyCode(const QString &mailAddress, const QString &imgVerifyCode, const QString &uuid,
                                  const QString &moduleType, std::function<AccountCallbacks::ResultReply> callback)
{
    requests()->sendMailVerifyCode(mailAddress, imgVerifyCode, uuid, moduleType, std::move(callback));
}

void Vornelle::sendSmsVerifyCode(const QString &dialingCode, const QString &mobileNumber, const QString &imgVerifyCode,
                                 const QString &uuid, const QString &moduleType,
                                 std::function<AccountCallbacks::ResultReply> callback)
{
    requests()->sendSmsVerifyCode(dialingCode, mobileNumber, imgVerifyCode, uuid, moduleType, std::move(callback));
}

// The get...List() methods return nothing and deliver through the callback. sourceLanguages() and
// its companions further down return at once with what AccountRequests holds at that moment.
void Vornelle::getSourceLanguageList(std::function<AccountCallbacks::LanguagesReply> callback)
{
    requests()->getSourceLanguageList(std::move(callback));
}

void Vornelle::getTargetLanguageList(std::function<AccountCallbacks::LanguagesReply> callback)
{
    requests()->getTargetLanguageList(std::move(callback));
}

void Vornelle::getSpeakers(std::function<AccountCallbacks::SpeakersReply> callback)
{
    requests()->getSpeakers(std::move(callback));
}

void Vornelle::getMobileDialingList(std::function<AccountCallbacks::DialingCodesReply> callback)
{
    requests()->getMobileDialingList(std::move(callback));
}

void Vornelle::modifyPassword(const QString &dialingCode, const QString &account, const QString &password,
                              const QString &rePassword, const QString &verifyCode,
                              std::function<AccountCallbacks::ResultReply> callback)
{
    requests()->modifyPassword(dialingCode, account, password, rePassword, verifyCode, std::move(callback));
}

void Vornelle::saveConversation(const QString &chatName, const QString &conversationId, int templateId,
                                std::function<AccountCallbacks::PageReply> callback)
{
    requests()->saveConversation(chatName, conversationId, templateId, std::move(callback));
}

// Export and play have identical parameters and callback types, so calling the wrong one still
// compiles; only the AccountRequests method behind them differs.
void Vornelle::voiceGenExport(const QString &message, int ttsSpeaker,
                              std::function<AccountCallbacks::VoiceGenReply> callback)
{
    requests()->voiceGenExport(message, ttsSpeaker, std::move(callback));
}

void Vornelle::voiceGenPlay(const QString &message, int ttsSpeaker,
                            std::function<AccountCallbacks::VoiceGenReply> callback)
{
    requests()->voiceGenPlay(message, ttsSpeaker, std::move(callback));
}

void Vornelle::getChatbotTemplate(int templateId, std::function<AccountCallbacks::ChatbotTemplateReply> callback)
{
    requests()->getChatbotTemplate(templateId, std::move(callback));
}

void Vornelle::getOcrSourceLanguages(std::function<AccountCallbacks::LanguagesReply> callback)
{
    requests()->getOcrSourceLanguages(std::move(callback));
}

void Vornelle::getOcrTargetLanguages(std::function<AccountCallbacks::LanguagesReply> callback)
{
    requests()->getOcrTargetLanguages(std::move(callback));
}

// The picture must already be Base64 text, as nothing is encoded here. Base64 turns 3 bytes into 4
// characters, so a 300,000-byte picture arrives as 400,000 characters, or 800,000 bytes in a
// QString; passing it by reference avoids copying that.
void Vornelle::ocrTranslate(const QString &imageBase64, const QString &srcLanguage, const QString &dstLanguage,
                            std::function<AccountCallbacks::ScreenShotReply> callback)
{
    requests()->ocrTranslate(imageBase64, srcLanguage, dstLanguage, std::move(callback));
}

void Vornelle::getDomainList(std::function<AccountCallbacks::DomainListReply> callback)
{
    requests()->getDomainList(std::move(callback));
}

void Vornelle::getTranHistory(const QString &conversationId, std::function<AccountCallbacks::SummaryReply> callback)
{
    requests()->getTranHistory(conversationId, std::move(callback));
}

// Answers travel the other way: this takes a finished response and hands it to the same
// AccountRequests object that the requests went to. The result and the numeric code stay separate
// values, and userParam passes through unread.
void Vornelle::onHttpRespond(HttpResult result, int code, const QByteArray &content, const QVariant &userParam)
{
    requests()->onHttpRespond(result, code, content, userParam);
}

// The packet is passed on as a raw pointer and is neither deleted nor kept here.
void Vornelle::dispatchReply(HttpCallbackPacketRaw *packet, HttpResult result, const QByteArray &content)
{
    requests()->dispatchReply(packet, result, content);
}

// This and the list getters below return references to vectors inside AccountRequests, not
// snapshots. Refilling a vector can invalidate iterators and element references, so copy what must
// survive another request.
const std::vector<TranslationLanguage> &Vornelle::sourceLanguages() const
{
    return requests()->sourceLanguages();
}

const std::vector<TranslationLanguage> &Vornelle::targetLanguages() const
{
    return requests()->targetLanguages();
}

const std::vector<TranslationLanguage> &Vornelle::ocrSourceLanguages() const
{
    return requests()->ocrSourceLanguages();
}

const std::vector<TranslationLanguage> &Vornelle::ocrTargetLanguages() const
{
    return requests()->ocrTargetLanguages();
}

const std::vector<DomainName> &Vornelle::domainList() const
{
    return requests()->domainList();
}

// This is a reference to a single object, so a caller holding it sees later changes to it.
const ScreenShotData &Vornelle::screenShotData() const
{
    return requests()->screenShotData();
}

const SummaryStatus &Vornelle::summaryStatus() const
{
    return requests()->summaryStatus();
}

const std::vector<VoiceData> &Vornelle::speakers() const
{
    return requests()->speakers();
}

const std::vector<PhoneRegionInfo> &Vornelle::phoneRegions() const
{
    return requests()->phoneRegions();
}

// The text is shown as given, so any translation has to happen before the call.
void Vornelle::showMessage(QWidget *parent, const QString &text)
{
    WTip::showMessage(parent, text);
}

// The dialog's int comes back unchanged and has to be compared with the values
// ConformPointsDlg::ask() returns.
int Vornelle::showConformPointsDlg(QWidget *parent, const QString &message)
{
    return ConformPointsDlg::ask(parent, message);
}
