/*
 * Shows one task as a row and decides what its button does from m_status, not from the button's
 * text. FINISHED sends a claim, UNFINISHED opens the invitation page or leaves the task id to
 * Navigator, and other statuses do nothing. A claim ends by the service's reply or by a pushed
 * RECEIVED, whichever comes first.
 */
#include "wtaskitem.h"
#include "ui_wtaskitem.h"

#include "navigator.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "systemconfig.h"
#include "urlopener.h"
#include "wtip.h"

#include <QUrlQuery>

namespace {

const QString kUnfinished = QStringLiteral("UNFINISHED");
const QString kFinished = QStringLiteral("FINISHED");
const QString kReceived = QStringLiteral("RECEIVED");

} // namespace

WTaskItem::WTaskItem(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WTaskItemClass>())
{
    ui->setupUi(this);
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_completeTaskReplay, this,
            &WTaskItem::slot_completeTaskReplay);
}

WTaskItem::~WTaskItem() = default;

void WTaskItem::setData(const strc_userTask &task)
{
    m_task = task;
    m_status = task.taskStatus;
    m_claimPending = false;
    ui->lb_icon->loadImage(task.imgUrl, false);
    if (task.imgUrl.isEmpty())
        ui->lb_icon->setLocalImage(false);
    ui->lb_name->setText(task.taskName);
    ui->pb_score->setText(QStringLiteral("+%1").arg(task.awardPoint));
    if (!task.taskDescription.isEmpty()) {
        ui->lb_dsc->setText(task.taskDescription);
    } else {
        setFixedSize(285, 72);
        ui->lb_dsc->hide();
        ui->lb_line->hide();
    }
    ui->pb_go->setText(task.taskStatusName);
    ui->pb_go->setEnabled(true);
    ui->pb_go->show();
}

void WTaskItem::setStatus(const QString &status)
{
    m_status = status;
    if (status == kReceived) {
        m_claimPending = false;
        ui->pb_go->setEnabled(true);
        ui->pb_go->setText(tr("RECEIVED"));
    } else if (status == kFinished) {
        // An open claim stays open and its button disabled: FINISHED is the very status the claim
        // was made from.
        ui->pb_go->setText(tr("FINISHED"));
    }
}

// The token is percent-encoded beforehand because QUrlQuery leaves a plus sign as it is, which
// many servers read as a space: "a+b" goes in as "a%2Bb".
QUrl WTaskItem::inviteUrl(const QString &page, const QString &token)
{
    QUrl url = UrlOpener::parseWebPage(page);
    if (url.scheme() != QLatin1String("https"))
        return QUrl();
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("access_token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    url.setQuery(query);
    return url;
}

void WTaskItem::on_pb_go_clicked()
{
    if (m_status == kFinished) {
        // One claim at a time; the button comes back when the service answers.
        if (m_claimPending)
            return;
        m_claimPending = true;
        m_buttonTextBeforeClaim = ui->pb_go->text();
        ui->pb_go->setEnabled(false);
        SettingInterfaceBussiness::instance()->reqCompleteTask(m_task.taskId);
    } else if (m_status == kUnfinished) {
        if (m_task.taskId == InviteFriends) {
            const QUrl url = inviteUrl(SystemConfig::instance()->getInviteActivityUrl(), SessionState::accessToken());
            if (url.isValid())
                UrlOpener::instance()->open(url);
        } else {
            Navigator::instance()->openTaskTarget(m_task.taskId);
        }
    }
}

void WTaskItem::slot_completeTaskReplay(int taskId, bool success, const QString &msg)
{
    // Each row is connected to the same signal, so a row takes only the reply for its own id, and
    // only while its claim is open. A reply that follows a pushed RECEIVED is dropped here.
    if (taskId != m_task.taskId || !m_claimPending)
        return;
    m_claimPending = false;
    ui->pb_go->setEnabled(true);
    if (success) {
        // Confirmed: a second press would only claim again.
        m_status = kReceived;
        ui->pb_go->setText(tr("RECEIVED"));
        return;
    }
    // m_status is left alone on failure, so a row that is still FINISHED can be claimed again.
    ui->pb_go->setText(m_buttonTextBeforeClaim);
    WTip::showMessage(window(), msg);
}
