#include "wsettingmainui.h"

#include "navig_type.h"
#include "navigator.h"
#include "settinginterfacebussiness.h"
#include "settingpagetype.h"
#include "windowregistry.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

enum ChatTab { ChatLibraryTab = 0, ChatHistoryTab = 1 };
enum VoiceTab { VoiceTranslationTab = 0, VoiceLibraryTab = 1 };

} // namespace

WSettingMainUi::WSettingMainUi(QWidget *parent)
    : FeatureWindow(Navig_SystemSetting, parent)
{
    setObjectName(QStringLiteral("WSettingMainUiClass"));
    setOptions(true, 0, false);
    resize(852, 830);

    // The push client's user records cross threads by these names; they are
    // registered before anything connects to them.
    qRegisterMetaType<userPackageVO>("userPackageVO");
    qRegisterMetaType<QList<userPackageVO>>("QList<userPackageVO>");
    qRegisterMetaType<strc_userNotify>("strc_userNotify");
    // The account push client's sig_userInfo connects to slot_userNotify
    // here once the client exists.

    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pb_close"));
    m_user = new QLabel(this);
    m_user->setObjectName(QStringLiteral("lb_user"));

    auto *home = new QWidget;
    auto *cards = new QGridLayout(home);
    m_cardTranslate = new QPushButton(home);
    m_cardTranslate->setObjectName(QStringLiteral("pb_cardTranslate"));
    m_cardSpeech = new QPushButton(home);
    m_cardSpeech->setObjectName(QStringLiteral("pb_cardSpeech"));
    m_cardChat = new QPushButton(home);
    m_cardChat->setObjectName(QStringLiteral("pb_cardChat"));
    m_cardScreen = new QPushButton(home);
    m_cardScreen->setObjectName(QStringLiteral("pb_cardScreen"));
    const struct
    {
        QPushButton *card;
        int type;
    } homeCards[] = { { m_cardTranslate, Navig_TranslationTalk },
                      { m_cardSpeech, Navig_SpeechGeneration },
                      { m_cardChat, Navig_AIChat },
                      { m_cardScreen, Navig_ScreenShot } };
    int position = 0;
    for (const auto &entry : homeCards) {
        entry.card->setMinimumSize(240, 150);
        entry.card->setCursor(Qt::PointingHandCursor);
        cards->addWidget(entry.card, position / 2, position % 2);
        ++position;
        const int type = entry.type;
        connect(entry.card, &QPushButton::clicked, this, [type] { Navigator::instance()->openFeature(type); });
    }

    m_chatTabs = new QTabWidget;
    m_chatTabs->setObjectName(QStringLiteral("tw_chat"));
    // The chat-bot settings come from the chat feature, when the shell has it.
    m_chatSettings = WindowRegistry::instance().createPage(WindowRegistry::ChatSettingsPage, m_chatTabs);
    m_chatTabs->addTab(m_chatSettings ? m_chatSettings.data() : new QWidget, QString());
    m_chatTabs->addTab(new QWidget, QString());
    if (m_chatSettings)
        connect(m_chatSettings, SIGNAL(sig_chatBotBack()), this, SLOT(showHomePage()));
    m_voiceTabs = new QTabWidget;
    m_voiceTabs->setObjectName(QStringLiteral("tw_voice"));
    m_voiceTabs->addTab(new QWidget, QString());
    m_voiceTabs->addTab(new QWidget, QString());

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("sw_pages"));
    m_pages->insertWidget(HomePage, home);
    m_pages->insertWidget(ChatPage, m_chatTabs);
    // The Voice AI settings come from their feature when the shell registered them.
    m_voicePage = WindowRegistry::instance().createPage(WindowRegistry::VoiceSettingsPage, m_pages);
    if (m_voicePage) {
        delete m_voiceTabs;
        m_voiceTabs = nullptr;
        m_pages->insertWidget(VoicePage, m_voicePage);
        connect(m_voicePage, SIGNAL(sig_soundBack()), this, SLOT(showHomePage()));
    } else {
        m_pages->insertWidget(VoicePage, m_voiceTabs);
    }
    m_cardVoice = new QPushButton(home);
    m_cardVoice->setObjectName(QStringLiteral("pb_cardVoice"));
    m_cardVoice->setMinimumSize(240, 60);
    m_cardVoice->setCursor(Qt::PointingHandCursor);
    cards->addWidget(m_cardVoice, 2, 0, 1, 2);
    connect(m_cardVoice, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentIndex(VoicePage);
        if (m_voicePage)
            QMetaObject::invokeMethod(m_voicePage, "refresh");
    });
    m_pages->setCurrentIndex(HomePage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    layout->addWidget(m_user);
    layout->addWidget(m_pages);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    retranslate();
    hide();
}

WSettingMainUi::~WSettingMainUi() = default;

void WSettingMainUi::showWindow(bool chatLibrary)
{
    show();
    if (chatLibrary)
        showChatLibrary();
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    if (!m_shownBefore) {
        m_shownBefore = true;
        api->getPackageInfo();
        buildRechargeDialog();
    }
    api->getUserInfoReq();
}

void WSettingMainUi::openPage(int pageType)
{
    switch (pageType) {
    case SettingPage_ChatLibrary:
        showChatLibrary();
        break;
    case SettingPage_VoiceTranslation:
    case SettingPage_VoiceLibrary:
        m_pages->setCurrentIndex(VoicePage);
        if (m_voicePage)
            QMetaObject::invokeMethod(m_voicePage, "setCurrentTab", Q_ARG(int, pageType));
        else
            m_voiceTabs->setCurrentIndex(pageType == SettingPage_VoiceLibrary ? VoiceLibraryTab : VoiceTranslationTab);
        break;
    default:
        break;
    }
    show();
}

void WSettingMainUi::refreshAfterLogin()
{
    // The home page's banner is downloaded here once the banner exists.
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    api->getFeeInfo();
    api->getUserTask();
}

int WSettingMainUi::showOfficQRcode()
{
    if (!m_officialQrDialog) {
        m_officialQrDialog = new QDialog(this);
        m_officialQrDialog->setObjectName(QStringLiteral("officialQrDialog"));
        auto *text = new QLabel(m_officialQrDialog);
        text->setObjectName(QStringLiteral("lb_qrcode"));
        auto *layout = new QVBoxLayout(m_officialQrDialog);
        layout->addWidget(text);
        retranslate();
        connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_officAccountReplay, text,
                [text](bool success, const QString &url) {
                    if (success)
                        text->setText(url);
                });
    }
    SettingInterfaceBussiness::instance()->getOfficAccountUrl();
    return m_officialQrDialog->exec();
}

void WSettingMainUi::rebuildRechargeUi()
{
    delete m_rechargeDialog;
    SettingInterfaceBussiness::instance()->getUserTask();
    QTimer::singleShot(1500, this, [this] {
        buildRechargeDialog();
        SettingInterfaceBussiness::instance()->getPackageInfo();
    });
}

void WSettingMainUi::buildRechargeDialog()
{
    if (m_rechargeDialog)
        return;
    m_rechargeDialog = new QDialog(this);
    m_rechargeDialog->setObjectName(QStringLiteral("rechargeDialog"));
    m_rechargeDialog->hide();
}

QDialog *WSettingMainUi::rechargeDialog() const
{
    return m_rechargeDialog;
}

void WSettingMainUi::showChatLibrary()
{
    m_pages->setCurrentIndex(ChatPage);
    m_chatTabs->setCurrentIndex(ChatLibraryTab);
    // The page's library tab (9), reloaded.
    if (m_chatSettings)
        QMetaObject::invokeMethod(m_chatSettings, "setCurrentTab", Q_ARG(int, 9));
}

void WSettingMainUi::slot_userNotify(strc_userNotify user_notify)
{
    m_user->setText(tr("%1, points: %2").arg(user_notify.username).arg(user_notify.balance));
}

void WSettingMainUi::retranslate()
{
    setWindowTitle(tr("Vornelle"));
    m_close->setText(tr("Close"));
    m_cardTranslate->setText(tr("AI Translation & Talk"));
    m_cardSpeech->setText(tr("Sound Generation"));
    m_cardChat->setText(tr("AI Chat"));
    m_cardScreen->setText(tr("ScreenShot translation"));
    m_chatTabs->setTabText(ChatLibraryTab, tr("Library"));
    m_chatTabs->setTabText(ChatHistoryTab, tr("History"));
    m_cardVoice->setText(tr("Voice AI"));
    if (m_voiceTabs) {
        m_voiceTabs->setTabText(VoiceTranslationTab, tr("Translation"));
        m_voiceTabs->setTabText(VoiceLibraryTab, tr("Voice Library"));
    }
    if (m_officialQrDialog) {
        m_officialQrDialog->setWindowTitle(tr("Official Account"));
        if (auto *text = m_officialQrDialog->findChild<QLabel *>(QStringLiteral("lb_qrcode")))
            text->setText(tr("Scan the QR code to follow the official account."));
    }
}

void WSettingMainUi::openFromNavigation(int code)
{
    if (isMinimized())
        showNormal();
    showWindow(code == Navig_ChatbotSetting);
    raise();
}

void WSettingMainUi::showHomePage()
{
    m_pages->setCurrentIndex(HomePage);
}

void WSettingMainUi::signOut()
{
    hide();
}
