/*
 * Fills the task popup from two sources: slot_taskReplay rebuilds both lists from a task reply,
 * and setUserNotify lays packages and pushed statuses over the rows already there.
 * m_newbiePending, worked out from the reply alone, decides whether the newbie tab is offered and
 * whether the daily page gets its own picture. The picture's name waits in a property of frame_bk
 * until the popup is shown. Painting and the window's shape both start from panelPath, so the two
 * cannot drift apart.
 */
#include "wtaskmaindlg.h"
#include "ui_wtaskmaindlg.h"

#include "settinginterfacebussiness.h"
#include "windowshape.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString kReceived = QStringLiteral("RECEIVED");

} // namespace

WTaskMainDlg::WTaskMainDlg(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WTaskMainDlgClass>())
{
    ui->setupUi(this);
    // A popup window of its own: as a child of the account centre it was cut
    // off by the window's edge. A press outside it closes it. The dialog's
    // own type is taken out first: Dialog and Popup together make a Tool
    // window, which neither grabs the pointer nor closes on such a press.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    WindowShape::attach(this, [this] { return paintedShape(); });
    // Qt needs these types registered by name to carry them in a queued signal.
    qRegisterMetaType<strc_userTask>("strc_userTask");
    qRegisterMetaType<QList<strc_userTask>>("QList<strc_userTask>");
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_userTaskReplay, this,
            &WTaskMainDlg::slot_taskReplay);
    ui->pb_newbie->setChecked(true);
    ui->stackedWidget->setCurrentWidget(ui->new_page);
    setPanelBackground("new_bk.png");
    for (QWidget *frame : { ui->frame_member, ui->frame_member_2, ui->frame_member_3 })
        frame->hide();
    ui->lb_tip->hide();
}

WTaskMainDlg::~WTaskMainDlg() = default;

WNewTaskWidget *WTaskMainDlg::newbiePage() const
{
    return ui->new_page;
}

WDayTaskWidget *WTaskMainDlg::dailyPage() const
{
    return ui->day_page;
}

void WTaskMainDlg::requestTasks()
{
    SettingInterfaceBussiness::instance()->getUserTask();
}

void WTaskMainDlg::setPointsText(const QString &text)
{
    ui->pb_score->setText(text);
}

void WTaskMainDlg::setUserNotify(const strc_userNotify &user_notify)
{
    // All three frames are hidden first, so a package that is gone from the new data does not stay
    // on show; setPackage brings back those still present.
    for (QWidget *frame : { ui->frame_member, ui->frame_member_2, ui->frame_member_3 })
        frame->hide();
    m_userNotify = user_notify;
    const QList<userPackageVO> &packages = user_notify.userPackageVOList;
    if (!packages.isEmpty()) {
        // The count picks the catalogue's plural form; the number itself goes in by arg().
        ui->lb_tip->setText(tr("Your package points will be updated at the beginning of each billing cycle. "
                               "Next update is in %1 days.",
                               nullptr, user_notify.resetDay)
                                .arg(user_notify.resetDay));
        ui->lb_tip->show();
    } else {
        ui->lb_tip->hide();
    }
    for (const userPackageVO &package : packages)
        setPackage(package);
    const int count = packages.size();
    // m_packageCount starts at -1, so the first call sets the maximum height even with no
    // packages. Two packages give 480 + 62 * 2 = 604.
    if (count != m_packageCount) {
        m_packageCount = count;
        setMaximumSize(344, count == 0 ? 457 : 480 + 62 * count);
        update();
    }
    // Only rows already in the lists can take a status, and m_newbiePending is not worked out
    // again here; that waits for the next task reply.
    ui->new_page->updateStatus(user_notify.taskStatus);
    ui->day_page->updateStatus(user_notify.taskStatus);
}

// Each package type has its own frame, so two packages of one type share it and the later one
// shows. Another type leaves every frame as it was.
void WTaskMainDlg::setPackage(const userPackageVO &package)
{
    QWidget *frame = nullptr;
    QLabel *name = nullptr;
    QLabel *date = nullptr;
    switch (package.packageType) {
    case 3:
        frame = ui->frame_member;
        name = ui->lb_member;
        date = ui->lb_date;
        break;
    case 2:
        frame = ui->frame_member_2;
        name = ui->lb_member_2;
        date = ui->lb_date_2;
        break;
    case 1:
        frame = ui->frame_member_3;
        name = ui->lb_member_3;
        date = ui->lb_date_3;
        break;
    default:
        return;
    }
    name->setText(package.packageName);
    // expireTime counts milliseconds since the epoch; the date shown is the one in the user's time
    // zone.
    const QString expiry
        = QDateTime::fromMSecsSinceEpoch(package.expireTime).toLocalTime().toString(QStringLiteral("MM/dd/yyyy"));
    date->setText(tr("Expires %1").arg(expiry));
    frame->show();
}

void WTaskMainDlg::slot_taskReplay(bool success, bool new_task_exist, QList<strc_userTask> task_list, QString msg)
{
    Q_UNUSED(new_task_exist)
    Q_UNUSED(msg)
    if (!success)
        return;
    // A failed reply has returned by now and keeps the old rows. From here both lists are rebuilt,
    // and one NOVICE task that is not RECEIVED is enough to set the flag again.
    m_newbiePending = false;
    ui->new_page->clear();
    ui->day_page->clear();
    for (const strc_userTask &task : qAsConst(task_list)) {
        if (task.taskType == QLatin1String("NOVICE")) {
            ui->new_page->addTask(task);
            if (task.taskStatus != kReceived)
                m_newbiePending = true;
        } else if (task.taskType == QLatin1String("DAILY")) {
            ui->day_page->addTask(task);
        }
    }
    if (!m_newbiePending) {
        ui->pb_newbie->setEnabled(false);
        ui->pb_newbie->hide();
        // The click switches to the daily page through its slot. As m_newbiePending is already
        // false, that slot leaves the picture alone and the next line sets it.
        ui->pb_day_task->click();
        setPanelBackground("new_bk.png");
    } else if (!ui->pb_newbie->isEnabled()) {
        ui->pb_newbie->setText(tr("Newbie Tasks"));
        ui->pb_newbie->show();
        ui->pb_newbie->setEnabled(true);
    }
}

void WTaskMainDlg::on_pb_day_task_clicked()
{
    ui->pb_day_task->setChecked(true);
    ui->stackedWidget->setCurrentWidget(ui->day_page);
    if (m_newbiePending)
        setPanelBackground("day_bk.png");
}

void WTaskMainDlg::on_pb_newbie_clicked()
{
    ui->pb_newbie->setChecked(true);
    ui->stackedWidget->setCurrentWidget(ui->new_page);
    setPanelBackground("new_bk.png");
}

void WTaskMainDlg::on_pb_recharge_clicked()
{
    // The popup is dismissed before the signal goes out, so it no longer holds the pointer when a
    // receiver opens its own window.
    done(1);
    emit sig_sendTask(1);
}

void WTaskMainDlg::setPanelBackground(const char *image)
{
    // The name is stored even while the popup is hidden; showEvent applies whichever was set last.
    ui->frame_bk->setProperty("background", QString::fromLatin1(image));
    if (isVisible())
        applyPanelBackground();
}

void WTaskMainDlg::applyPanelBackground()
{
    const QString sheet = QStringLiteral("#frame_bk{background-image:url(:/Kestrin/icon/Setting/charge/%1);}")
                              .arg(ui->frame_bk->property("background").toString());
    // Setting a style sheet makes Qt parse and polish again, so an unchanged one is skipped.
    if (ui->frame_bk->styleSheet() != sheet)
        ui->frame_bk->setStyleSheet(sheet);
}

void WTaskMainDlg::showEvent(QShowEvent *event)
{
    applyPanelBackground();
    QDialog::showEvent(event);
}

void WTaskMainDlg::retranslate()
{
    // retranslateUi writes the form's own texts over whatever was filled in at run time, so the
    // package labels and the tip are blanked below until setUserNotify supplies them again.
    ui->retranslateUi(this);
    // The placeholder until the next opening copies the points in.
    ui->pb_score->setText(QStringLiteral("8848"));
    for (QLabel *label :
         { ui->lb_member, ui->lb_member_2, ui->lb_member_3, ui->lb_date, ui->lb_date_2, ui->lb_date_3, ui->lb_tip })
        label->clear();
}

void WTaskMainDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void WTaskMainDlg::closeEvent(QCloseEvent *event)
{
    // The close is refused and turned into done(0), which hides the dialog and sets its result.
    // The check keeps a close of a hidden dialog from emitting finished once more.
    event->ignore();
    if (!isHidden())
        done(0);
}

void WTaskMainDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(panelPath(), QColor(255, 201, 116));
}

QPainterPath WTaskMainDlg::panelPath() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(11, 11, width() - 22, height() - 22), 8, 8);
    // The pointer sits at four fifths of the width: at 344 the panel runs from x 11 to 333 and the
    // tip is at 275.2, rising from y 11 to y 6.
    const qreal tip = 0.8 * width();
    QPolygonF pointer;
    pointer << QPointF(tip - 5, 11) << QPointF(tip, 6) << QPointF(tip + 5, 11);
    path.addPolygon(pointer);
    return path;
}

QRegion WTaskMainDlg::paintedShape() const
{
    // simplified() merges the panel and its pointer into one outline, and toPolygon() rounds it to
    // whole pixels as QRegion needs.
    return QRegion(panelPath().simplified().toFillPolygon().toPolygon());
}
