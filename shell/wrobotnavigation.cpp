/*
 * Shows the floating robot with its button panel and right-click popup, and runs the tray icon and
 * its menu. Choosing a feature, a setting or Exit ends in sig_robot_clicked with a navigation
 * code; the controller acts on it and can set marks back through setFeatureChecked(). The robot's
 * rectangle in the bottom-right corner is shared by painting, the window shape and the on-screen
 * check, so the three stay aligned. Whenever the panel or popup is shown or hidden, m_shape has to
 * be updated afterwards.
 */
#include "wrobotnavigation.h"
#include "ui_wrobotnavigation.h"

#include "navigationbuttons.h"
#include "systemconfig.h"
#include "vornelle.h"
#include "windowflagspolicy.h"
#include "windowshape.h"
#include "wrobotsettingmenu.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

const char kRobotPicture[] = ":/Kestrin/icon/robot_main.png";
const char kTrayIcon[] = ":Kestrin/icon/icon.ico";
const char kScreenShotToolTip[] = "Ctrl + Alt + S";

// The picture is loaded on the first call and then shared. A QPixmap needs a running
// QGuiApplication, so a global one would be created too early.
const QPixmap &robotPicture()
{
    static const QPixmap robot(QString::fromLatin1(kRobotPicture));
    return robot;
}

} // namespace

WRobotNavigation::WRobotNavigation(QWidget *parent)
    : FrameLessWidget(parent)
    , ui(std::make_unique<Ui::WRobotNavigationClass>())
{
    ui->setupUi(this);
    m_features = std::make_unique<NavigationButtons>(
        WindowRegistry::NavigationEntry::Panel, "WRobotNavigation",
        QList<QPushButton *> { ui->pb_voice, ui->pb_speech, ui->pb_chat, ui->btn_screenShot });
    // Only the buttons NavigationButtons added itself are connected here. The four from the form
    // have their own slots, and a second connection would run chooseFeature() twice for one click.
    for (QPushButton *added : m_features->added())
        connect(added, &QPushButton::clicked, this, [this, added] { chooseFeature(added); });
    setOptions(true, 0, false);
    setAttribute(Qt::WA_TranslucentBackground);
    // The robot and whichever of the panel and the popup is shown.
    m_shape = WindowShape::attach(this, [this] {
        // The picture is scanned for opaque pixels once, relative to its own corner. Later updates
        // only shift that region to where the robot now stands and add the child widgets.
        static const QRegion robot = WindowShape::opaqueRegion(robotPicture().toImage());
        return robot.translated(robotRect().topLeft()) + WindowShape::childrenRegion(this);
    });
    // Closing therefore destroys the window, which is why the paths that may bring it back call
    // hide() instead.
    setAttribute(Qt::WA_DeleteOnClose);
    installEventFilter(this);
    setWindowFlags(Qt::Tool | WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);

    m_settingMenu = new WRobotSettingMenu(this);
    m_settingMenu->hide();
    m_settingMenu->move(9, 9);
    ui->btn_screenShot->setToolTip(QString::fromLatin1(kScreenShotToolTip));
    // This slot's name does not follow the on_object_signal pattern that setupUi() connects by
    // itself, as the pb_ slots do, so it is connected by hand.
    connect(ui->btn_screenShot, &QPushButton::clicked, this, &WRobotNavigation::slot_btn_screenShot_clicked);
    connect(m_settingMenu, &WRobotSettingMenu::sig_settingMenu_clicked, this, &WRobotNavigation::onSettingMenuClicked);
    // This has to follow the creation of m_settingMenu, which buildTray() uses when there is no
    // system tray.
    buildTray();
}

WRobotNavigation::~WRobotNavigation()
{
    removeEventFilter(this);
    delete m_settingMenu;
    m_settingMenu = nullptr;
    // The menu does not own these actions, and the tray icon does not own the menu, so each is
    // released here. A destroyed QAction removes itself from the menu that shows it.
    m_settingAction.reset();
    m_floatAction.reset();
    m_exitAction.reset();
    m_trayMenu.reset();
    m_trayIcon.reset();
}

void WRobotNavigation::buildTray()
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayIcon = std::make_unique<QSystemTrayIcon>();
        // The program's window icon is the same picture, decoded already.
        const QIcon shared = QGuiApplication::windowIcon();
        m_trayIcon->setIcon(shared.isNull() ? QIcon(QString::fromLatin1(kTrayIcon)) : shared);
        connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this, &WRobotNavigation::onTrayActivated);
    }
    setTrayToolTip(tr("Vornelle"));

    // The menu and its actions are built even without a tray icon, because setFloatMark() and
    // changeEvent() use the actions without a null check.
    m_trayMenu = std::make_unique<QMenu>();
    m_settingAction = std::make_unique<QAction>(tr("Setting"));
    m_floatAction = std::make_unique<QAction>(tr("√Float Window"));
    m_exitAction = std::make_unique<QAction>(tr("Exit"));
    connect(m_settingAction.get(), &QAction::triggered, this, &WRobotNavigation::onSettingTriggered);
    connect(m_floatAction.get(), &QAction::triggered, this, &WRobotNavigation::onFloatWindowTriggered);
    connect(m_exitAction.get(), &QAction::triggered, this, &WRobotNavigation::onExitTriggered);
    m_trayMenu->addAction(m_settingAction.get());
    m_trayMenu->addAction(m_floatAction.get());
    m_trayMenu->addAction(m_exitAction.get());

    if (m_trayIcon) {
        m_trayIcon->setContextMenu(m_trayMenu.get());
        m_trayIcon->show();
    } else {
        // Without a tray icon its Exit entry cannot be reached, so the popup offers one.
        m_settingMenu->setExitOffered(true);
    }
}

void WRobotNavigation::setTrayToolTip(const QString &text)
{
    m_trayToolTip = text;
    if (m_trayIcon)
        m_trayIcon->setToolTip(text);
}

void WRobotNavigation::setFeatureChecked(int type, bool on)
{
    // The panel is tried first and the popup gets only codes the panel does not have. Navig_AIChat
    // is registered for the panel, for example, and Navig_ChatbotSetting for the popup.
    if (!m_features->setChecked(type, on))
        m_settingMenu->setEntryChecked(type, on);
}

bool WRobotNavigation::isFeatureChecked(int type) const
{
    return m_features->isChecked(type) || m_settingMenu->isEntryChecked(type);
}

void WRobotNavigation::chooseFeature(QPushButton *button)
{
    const int index = m_features->indexOf(button);
    if (index < 0)
        return;
    // The controller acts on the code before the mark is set.
    emit sig_robot_clicked(Navig_Type(m_features->entry(index).code));
    m_features->markChosen(index);
    hidePopupAndPanel();
}

void WRobotNavigation::on_pb_chat_clicked()
{
    chooseFeature(ui->pb_chat);
}

void WRobotNavigation::on_pb_voice_clicked()
{
    chooseFeature(ui->pb_voice);
}

void WRobotNavigation::on_pb_speech_clicked()
{
    chooseFeature(ui->pb_speech);
}

void WRobotNavigation::slot_btn_screenShot_clicked()
{
    chooseFeature(ui->btn_screenShot);
}

void WRobotNavigation::hidePopupAndPanel()
{
    m_settingMenu->hide();
    ui->frame->hide();
    // The shape is computed from the child widgets, so it is updated after both have been hidden.
    m_shape->update();
}

// An entry with a navigation code is sent to the controller, the exit entry ends the program, and
// any other entry hides the floating window. Exit returns early because the window is already
// closing.
void WRobotNavigation::onSettingMenuClicked(int entry)
{
    int code = 0;
    if (m_settingMenu->codeOf(entry, code)) {
        emit sig_robot_clicked(Navig_Type(code));
    } else if (entry == m_settingMenu->exitEntry()) {
        onExitTriggered();
        return;
    } else {
        // showEvent() only sets the mark, so each path that hides the window has to clear it.
        setFloatMark(false);
        hide();
    }
    hidePopupAndPanel();
}

void WRobotNavigation::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        showNormal();
}

void WRobotNavigation::onSettingTriggered()
{
    if (!Vornelle::accessToken().isEmpty())
        emit sig_robot_clicked(Navig_SystemSetting);
}

void WRobotNavigation::onFloatWindowTriggered()
{
    if (Vornelle::accessToken().isEmpty())
        return;
    if (isHidden()) {
        show();
    } else {
        hide();
        setFloatMark(false);
    }
}

void WRobotNavigation::onExitTriggered()
{
    if (m_trayIcon)
        m_trayIcon->hide();
    // Deletion on close is deferred to the event loop, so the object still exists for the emit
    // that follows.
    close();
    emit sig_robot_clicked(Navig_Quit);
}

bool WRobotNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Both coordinates must exceed 120: a press at (130, 130) counts, one at (120, 200) does
        // not.
        if (press->pos().x() > 120 && press->pos().y() > 120) {
            // buttons() holds every button that is down, so a right press while the left is held
            // equals neither value and changes nothing.
            if (press->buttons() == Qt::RightButton) {
                m_settingMenu->show();
                ui->frame->hide();
                m_shape->update();
            } else if (press->buttons() == Qt::LeftButton) {
                m_settingMenu->hide();
                ui->frame->show();
                m_shape->update();
            }
        }
    }
    // Never consumed: a left press also starts dragging the window.
    return FrameLessWidget::eventFilter(watched, event);
}

// A 300 by 300 window with a 100 by 80 picture puts the robot's top-left corner at (200, 220).
QRect WRobotNavigation::robotRect() const
{
    const QSize picture = robotPicture().size();
    return QRect(QPoint(width() - picture.width(), height() - picture.height()), picture);
}

// Returns the nearest position at which the robot itself is on a screen. The transparent rest of
// the window may hang over an edge.
QPoint WRobotNavigation::reachablePosition(const QPoint &topLeft) const
{
    const QRect robot = robotRect().translated(topLeft);
    QRect nearest;
    // Starting below zero lets the first screen be accepted even with no overlap. If the robot is
    // off every screen, all overlaps are 0 and the closest centre decides.
    qint64 bestOverlap = -1;
    int bestDistance = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (area.contains(robot))
            return topLeft;
        const QRect overlap = area.intersected(robot);
        const qint64 overlapSize = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const int distance = (area.center() - robot.center()).manhattanLength();
        if (overlapSize > bestOverlap || (overlapSize == bestOverlap && distance < bestDistance)) {
            nearest = area;
            bestOverlap = overlapSize;
            bestDistance = distance;
        }
    }
    // This happens only when no usable screen area was found; the position is then left alone.
    if (nearest.isNull())
        return topLeft;
    // QRect::right() is left plus width minus 1. On an area from 0 to 1919, a robot 100 wide at
    // 1900 ends at 1999, so dx is -80.
    const int dx = robot.left() < nearest.left() ? nearest.left() - robot.left()
        : robot.right() > nearest.right()        ? nearest.right() - robot.right()
                                                 : 0;
    const int dy = robot.top() < nearest.top() ? nearest.top() - robot.top()
        : robot.bottom() > nearest.bottom()    ? nearest.bottom() - robot.bottom()
                                               : 0;
    return topLeft + QPoint(dx, dy);
}

void WRobotNavigation::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawPixmap(robotRect().topLeft(), robotPicture());
}

void WRobotNavigation::setFloatMark(bool on)
{
    // The state is remembered so that a language change can rebuild the text with the right mark.
    m_floatMarked = on;
    m_floatAction->setText(on ? tr("√Float Window") : tr("Float Window"));
}

void WRobotNavigation::showEvent(QShowEvent *event)
{
    // However it comes back (sign-in, the tray entry, a double click on the
    // icon), a shown window is marked.
    setFloatMark(true);
    FrameLessWidget::showEvent(event);
}

void WRobotNavigation::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi() puts the form's own texts back, so the tool tip here and the feature
        // texts below are set again after it.
        ui->btn_screenShot->setToolTip(QString::fromLatin1(kScreenShotToolTip));
        m_settingAction->setText(tr("Setting"));
        m_exitAction->setText(tr("Exit"));
        setFloatMark(m_floatMarked);
        if (SystemConfig::instance()->getLanguage() != 0)
            setTrayToolTip(QStringLiteral("FenwarraAI"));
        else
            setTrayToolTip(tr("Vornelle"));
        m_features->showTexts();
    }
    FrameLessWidget::changeEvent(event);
}
