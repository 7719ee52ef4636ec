/*
 * Runs a frameless window that stacks a menu page and two AI settings pages, and opens three
 * dialogs: the task centre, the recharge dialog and the QR code. The AI pages, the recharge dialog
 * and the QR code are built on first use, and closing the window only hides it. User info replies
 * and pushed notices both pass through setPointsText to setPoints, which writes the balance to the
 * title button and the task dialog. Recharge stays shut until showWindow has set
 * m_rechargeAvailable.
 */
#include "wsettingmainui.h"
#include "ui_wsettingmainui.h"

#include "cwebfunction.h"
#include "dialogpanel.h"
#include "navig_type.h"
#include "navigator.h"
#include "settinginterfacebussiness.h"
#include "settingpagetype.h"
#include "streamingclients.h"
#include "windowflagspolicy.h"
#include "windowregistry.h"
#include "windowshape.h"
#include "wrechargemainui.h"
#include "wofficworkqrcode.h"
#include "wsettingselectwidget.h"
#include "wtaskmaindlg.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The Chat AI page's library tab, as its setCurrentTab knows it.
constexpr int kChatLibraryTab = 9;

// Consumed once per process: the first showing asks for the packages and
// builds the recharge dialog; the first Chat AI "Setup" opens the library.
bool g_firstShow = true;
bool g_firstChatSetup = true;

// Created at the first call and returned by reference, so setRechargeDialogFactory can replace it
// before a window exists. An empty factory is allowed: buildRechargeDialog then leaves the dialog
// null and openRecharge does nothing.
WSettingMainUi::RechargeDialogFactory &rechargeFactory()
{
    static WSettingMainUi::RechargeDialogFactory factory = [] { return new WRechargeMainUI; };
    return factory;
}

// Call this once for a holder: a widget takes only one layout. Returns null when the registry
// gives no page, and the holder then stays empty.
QWidget *embedPage(int key, QWidget *holder)
{
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *page = WindowRegistry::instance().createPage(key, holder);
    if (page)
        layout->addWidget(page);
    return page;
}

} // namespace

WSettingMainUi::WSettingMainUi(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WSettingMainUiClass>())
{
    ui->setupUi(this);
    // Qt::Window keeps this a window of its own even when it is given a parent.
    setWindowFlags(WindowFlagsPolicy::frameless() | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without a compositing manager the window takes the panel it paints.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(4, 4, width() - 8, height() - 8), 8); });
    setFixedSize(852, 830);
    QFont base(QStringLiteral("微软雅黑"));
    base.setPixelSize(12);
    setFont(base);
    // Padded to seven characters, as setPointsText does, and shown until the first balance
    // arrives.
    ui->pb_score->setText(QStringLiteral("8848   "));
    ui->pb_member2_2->raise();
    ui->pb_member2->raise();

    // The two AI pages come when first shown: most sessions never open them.
    ui->stackedWidget->setCurrentIndex(HomePage);
    // Builds the page whoever switches the stack, even a caller that did not ask for the page
    // first.
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, [this](int index) {
        if (index == ChatPage)
            chatPage();
        else if (index == VoicePage)
            voicePage();
    });

    m_taskDlg = new WTaskMainDlg(this);
    m_taskDlg->hide();

    connect(ui->pb_min, &QPushButton::clicked, this, [this] {
        closePopup();
        showMinimized();
    });
    // close() ends in closeEvent, which only hides the window, so the navigation entry is
    // unchecked here.
    connect(ui->pb_close, &QPushButton::clicked, this, [this] {
        close();
        Navigator::instance()->setNavigationChecked(false, Navig_SystemSetting);
    });
    connect(ui->select_widget, &WSettingSelectWidget::sig_robot_clicked, this, &WSettingMainUi::onRobotClicked);

    // A queued signal copies its arguments through the meta-type system, which must know these
    // types by then.
    qRegisterMetaType<stru_UserInfo>("stru_UserInfo");
    qRegisterMetaType<userPackageVO>("userPackageVO");
    qRegisterMetaType<QList<userPackageVO>>("QList<userPackageVO>");
    qRegisterMetaType<strc_userNotify>("strc_userNotify");
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_getUserInfoReplay, this,
            &WSettingMainUi::slot_userInfoReplay);
    // Without a push client no notices are connected, and the balance then comes from user info
    // replies alone.
    if (CWebFunction *push = StreamingClients::instance()->webFunction())
        connect(push, &CWebFunction::sig_userInfo, this, &WSettingMainUi::slot_userNotify);
    // setupUi already connects clicked to this slot by its name; this adds the press.
    connect(ui->pb_score, &QPushButton::pressed, this, &WSettingMainUi::on_pb_score_clicked);
    connect(m_taskDlg, &WTaskMainDlg::sig_sendTask, this, &WSettingMainUi::slot_recTask);

    // The window filters its own events as well as the button's, so eventFilter must tell the two
    // apart by the watched object.
    installEventFilter(this);
    ui->pb_score->installEventFilter(this);
    hide();
}

WSettingMainUi::~WSettingMainUi()
{
    // The factory gets no parent to give the dialog, so nothing else here would delete it. The
    // QPointer is null if it is already gone.
    delete m_rechargeDialog;
}

void WSettingMainUi::setRechargeDialogFactory(RechargeDialogFactory factory)
{
    rechargeFactory() = std::move(factory);
}

QWidget *WSettingMainUi::chatPage()
{
    return stackedPage(m_chatPage, m_chatPageBuilt, WindowRegistry::ChatSettingsPage, ui->chatbot_page,
                       SIGNAL(sig_chatBotBack()));
}

QWidget *WSettingMainUi::voicePage()
{
    return stackedPage(m_voicePage, m_voicePageBuilt, WindowRegistry::VoiceSettingsPage, ui->soundbot_page,
                       SIGNAL(sig_soundBack()));
}

// The flag is set before the attempt and never cleared, so a page is tried once: if the registry
// gives none, or the page is destroyed later, further calls return null and callers must check for
// it.
QWidget *WSettingMainUi::stackedPage(QPointer<QWidget> &page, bool &built, int key, QWidget *holder,
                                     const char *backSignal)
{
    if (!built) {
        built = true;
        page = embedPage(key, holder);
        // The page is known here only as a QWidget, hence the connection by signal name, which Qt
        // checks at run time.
        if (page)
            connect(page, backSignal, this, SLOT(backToHome()));
    }
    return page;
}

WSettingSelectWidget *WSettingMainUi::homePage() const
{
    return ui->select_widget;
}

QDialog *WSettingMainUi::rechargeDialog() const
{
    return m_rechargeDialog;
}

void WSettingMainUi::showWindow(int mode)
{
    show();
    if (mode == 1)
        showChatLibrary();
    if (g_firstShow) {
        g_firstShow = false;
        SettingInterfaceBussiness::instance()->getPackageInfo();
        // The dialog itself is built when first opened: it asks for its
        // lists each time it opens, and unopened it would only take memory.
        m_rechargeAvailable = true;
    }
    // Asked at each showing; the answer reaches both slot_userInfoReplay here and the menu
    // widget's own slot.
    ui->select_widget->requestUserInfo();
}

void WSettingMainUi::openPage(int page)
{
    switch (page) {
    case SettingPage_ChatLibrary:
        showChatLibrary();
        break;
    case SettingPage_VoiceTranslation:
    case SettingPage_VoiceLibrary:
        // The page value itself is the tab number for the voice page. The tab is set before the
        // switch, so the page appears on the right one.
        if (QWidget *voice = voicePage())
            QMetaObject::invokeMethod(voice, "setCurrentTab", Q_ARG(int, page));
        ui->stackedWidget->setCurrentIndex(VoicePage);
        break;
    default:
        break;
    }
    show();
}

void WSettingMainUi::refreshAfterLogin()
{
    ui->select_widget->refreshHome();
    m_taskDlg->requestTasks();
}

// Drops the recharge dialog and blocks opening it for m_rebuildDelay, 1500 ms by default, then
// allows it again and asks for the packages. The new dialog is built only at the next
// openRecharge.
void WSettingMainUi::rebuildRechargeUi()
{
    if (m_rechargeDialog) {
        // A dialog from another factory need not be a WRechargeMainUI, so its stopRefresh is
        // called by name.
        if (auto *recharge = qobject_cast<WRechargeMainUI *>(m_rechargeDialog.data()))
            recharge->stopRefresh();
        else
            QMetaObject::invokeMethod(m_rechargeDialog, "stopRefresh");
        // This also nulls the QPointer, which is what makes buildRechargeDialog create a new one.
        delete m_rechargeDialog;
    }
    m_rechargeAvailable = false;
    closePopup();
    m_taskDlg->requestTasks();
    // With this window as context, the timer's function is not run once the window is destroyed.
    QTimer::singleShot(m_rebuildDelay, this, [this] {
        m_rechargeAvailable = true;
        SettingInterfaceBussiness::instance()->getPackageInfo();
    });
}

int WSettingMainUi::showOfficQRcode()
{
    if (!m_officialQr)
        m_officialQr = new WOfficWorkQRcode(this);
    closePopup();
    // Must come before exec, which blocks; the reply is handled by the event loop that exec runs.
    m_officialQr->requestUrl();
    return m_officialQr->exec();
}

void WSettingMainUi::buildRechargeDialog()
{
    if (m_rechargeDialog)
        return;
    const RechargeDialogFactory &factory = rechargeFactory();
    m_rechargeDialog = factory ? factory() : nullptr;
    if (m_rechargeDialog)
        m_rechargeDialog->hide();
}

void WSettingMainUi::showChatLibrary()
{
    if (QWidget *chat = chatPage())
        QMetaObject::invokeMethod(chat, "setCurrentTab", Q_ARG(int, kChatLibraryTab));
    ui->stackedWidget->setCurrentIndex(ChatPage);
}

void WSettingMainUi::onRobotClicked(bool chat)
{
    closePopup();
    if (chat) {
        QWidget *page = chatPage();
        // Only the first Chat AI click in the process forces the library tab; later clicks leave
        // the page's tab alone.
        if (g_firstChatSetup) {
            g_firstChatSetup = false;
            if (page)
                QMetaObject::invokeMethod(page, "setCurrentTab", Q_ARG(int, kChatLibraryTab));
        }
        if (page)
            QMetaObject::invokeMethod(page, "refresh");
        ui->stackedWidget->setCurrentIndex(ChatPage);
    } else {
        if (QWidget *page = voicePage())
            QMetaObject::invokeMethod(page, "refresh");
        ui->stackedWidget->setCurrentIndex(VoicePage);
    }
}

void WSettingMainUi::backToHome()
{
    closePopup();
    // The switches may have changed on the AI page, so the cards are read again before they come
    // into view.
    ui->select_widget->refreshRobotPage();
    ui->stackedWidget->setCurrentIndex(HomePage);
}

void WSettingMainUi::closePopup()
{
    // done also ends the exec started in on_pb_score_clicked.
    if (m_taskDlg && !m_taskDlg->isHidden())
        m_taskDlg->done(0);
}

void WSettingMainUi::setPoints(const QString &text)
{
    ui->pb_score->setText(text);
    if (m_taskDlg)
        m_taskDlg->setPointsText(text);
}

// Above 10000 the balance loses its decimal, otherwise it keeps one, and short texts are filled
// with spaces to seven characters. 12345.6 gives "12346" and two spaces, 9999.5 gives "9999.5" and
// one space, and 10000 gives "10000.0", already seven long.
void WSettingMainUi::setPointsText(double balance)
{
    QString text = QString::number(balance, 'f', balance - 10000 > 0.0001 ? 0 : 1);
    if (text.size() < 7)
        text = text.leftJustified(7, QLatin1Char(' '));
    setPoints(text);
}

void WSettingMainUi::openRecharge(bool pointsTab)
{
    if (!m_rechargeAvailable)
        return;
    buildRechargeDialog();
    if (!m_rechargeDialog)
        return;
    closePopup();
    if (auto *recharge = qobject_cast<WRechargeMainUI *>(m_rechargeDialog.data()))
        recharge->showPage(pointsTab);
    else
        QMetaObject::invokeMethod(m_rechargeDialog, "showPage", Q_ARG(bool, pointsTab));
    // Blocks until the dialog closes, so the tab has to be chosen before it.
    m_rechargeDialog->exec();
}

void WSettingMainUi::on_pb_nember_clicked()
{
    openRecharge(false);
}

void WSettingMainUi::on_pb_member2_clicked()
{
    openRecharge(false);
}

void WSettingMainUi::on_pb_score_clicked()
{
    // Done before the visibility test, so a dialog that is already open still gets the latest
    // values.
    m_taskDlg->setPointsText(ui->pb_score->text());
    m_taskDlg->setUserNotify(m_lastNotify);
    // Hover, press and click all open it: one showing at a time.
    if (m_taskDlg->isVisible())
        return;
    const QPoint at = ui->pb_score->pos();
    // Sets the dialog 10 px below the button, with 65% of its width to the left of the button's
    // left edge. For a button at (600, 20), 30 high, and a dialog 400 wide, that is (600 - 260, 20
    // + 30 + 10) = (340, 60) in the window, then turned into screen coordinates.
    m_taskDlg->move(mapToGlobal(QPoint(at.x() - int(0.65 * m_taskDlg->width()), at.y() + ui->pb_score->height() + 10)));
    m_taskDlg->raise();
    m_taskDlg->exec();
}

void WSettingMainUi::slot_userInfoReplay(bool ok, int status, QString msg, stru_UserInfo user_info)
{
    Q_UNUSED(status)
    Q_UNUSED(msg)
    if (ok)
        setPointsText(user_info.balance);
}

void WSettingMainUi::slot_recTask(int type)
{
    // openRecharge closes the task dialog before the recharge dialog opens.
    if (type == 1)
        openRecharge(true);
}

void WSettingMainUi::slot_userNotify(strc_userNotify user_notify)
{
    // Kept so that on_pb_score_clicked can hand it to the task dialog at each opening.
    m_lastNotify = user_notify;
    setPointsText(user_notify.balance);
    ui->select_widget->refreshAccountPage();
    if (m_taskDlg)
        m_taskDlg->setUserNotify(user_notify);
}

// Opens the task dialog on hover, closes it on a press outside it and drags the window. The events
// are only watched: the base class returns false, so the button and the window still handle them.
bool WSettingMainUi::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Put off to the next turn of the event loop, because the slot blocks in exec and would
        // otherwise hold up the delivery of this event.
        if (watched == ui->pb_score)
            QTimer::singleShot(0, this, &WSettingMainUi::on_pb_score_clicked);
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == this) {
            const QPoint p = mouse->pos();
            // The dialog's position is in screen coordinates and the press in the window's, so the
            // dialog is mapped into the window. The edges count as outside: with left 100 and
            // width 200, x from 101 to 299 is inside.
            const QRect popup(mapFromGlobal(m_taskDlg->pos()), m_taskDlg->size());
            const bool inside = p.x() > popup.left() && p.x() < popup.left() + popup.width() && p.y() > popup.top()
                && p.y() < popup.top() + popup.height();
            if (!inside)
                closePopup();
        }
        m_pressPos = mouse->pos();
        break;
    }
    case QEvent::MouseMove: {
        // (-1, -1) means no button is held; the release below sets it.
        if (m_pressPos == QPoint(-1, -1))
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Measured in the watched widget, so for the score button it counts from the button's own
        // top.
        const int y = mouse->pos().y();
        if (y < 1 || y > 89)
            break;
        if (watched != ui->pb_score)
            closePopup();
        // Positions are relative to a widget that moves with the window, so the difference is just
        // the step still missing. Pressed at (50, 40) and now at (58, 43), the window moves by (8,
        // 3) and the cursor is over (50, 40) again. m_pressPos must therefore stay unchanged
        // during the drag.
        move(pos() + (mouse->pos() - m_pressPos));
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressPos = QPoint(-1, -1);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void WSettingMainUi::paintEvent(QPaintEvent *)
{
    // The same rectangle as the window shape in the constructor; change both together.
    DialogPanel::paint(this, QRect(4, 4, width() - 8, height() - 8), 8, 3, 4);
}

void WSettingMainUi::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps Qt from closing the window; it is reset to the home page and hidden
    // instead.
    event->ignore();
    ui->select_widget->refreshRobotPage();
    ui->select_widget->on_pb_total_clicked();
    ui->stackedWidget->setCurrentIndex(HomePage);
    closePopup();
    hide();
}

void WSettingMainUi::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the form's text back on the button, so the current points are saved
        // and restored around it.
        const QString points = ui->pb_score->text();
        ui->retranslateUi(this);
        ui->pb_score->setText(points);
    }
    QWidget::changeEvent(event);
}

void WSettingMainUi::openFromNavigation(int code)
{
    // show() alone leaves a minimised window minimised.
    if (isMinimized())
        showNormal();
    showWindow(code == Navig_ChatbotSetting ? 1 : 0);
    raise();
}

void WSettingMainUi::signOut()
{
    // hide() does not go through closeEvent, so the page and menu entry stay as they were.
    hide();
}
