// The task centre's paths: the user's tasks with their icons, claiming a
// task's points (answered, then confirmed by a pushed user record with the
// task's new status), and an update offer a test or a picture can script.
#include "standinroute.h"
#include "standinroutes.h"
#include "standinserver.h"
#include "standinstore.h"
#include "standinwsreply.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QPainter>
#include <QVector>

#include <memory>

namespace {

using StandinRoute::origin;
using StandinRoute::text;

// One row of the task list, with its texts in both languages. Only the status changes at run time,
// so it is the only field saved; the id also names the saved key and the icon's path.
struct Task
{
    int taskId;
    const char *name;
    const char *nameZh;
    const char *description; // empty: a row without description
    const char *descriptionZh;
    int awardPoint;
    const char *type;
    // "UNFINISHED", "FINISHED" or "RECEIVED" in the built-in list. The one step made by a request
    // is from "FINISHED" to "RECEIVED".
    QString status;
};

// The list with the lock that guards it. The restore function and both task routes share one
// instance, and each takes the mutex before touching a status.
struct Tasks
{
    QMutex mutex;
    // Rows are answered in this order, which is not the order of the ids.
    QVector<Task> list {
        { 1, "Complete your profile", "完善个人资料", "Add a name and a picture", "填写昵称并上传头像", 50, "NOVICE",
          QStringLiteral("FINISHED") },
        { 7, "Invite a friend", "邀请好友", "Each friend who signs up earns you points", "每位好友注册都可获得积分",
          200, "NOVICE", QStringLiteral("UNFINISHED") },
        { 2, "Follow the official account", "关注公众号", "Scan the code with your phone", "用手机扫码关注", 30,
          "NOVICE", QStringLiteral("UNFINISHED") },
        { 3, "Use interpretation", "使用同声传译", "Interpret one conversation today", "今天完成一次同声传译", 20,
          "DAILY", QStringLiteral("UNFINISHED") },
        { 4, "Chat with a bot", "与机器人聊天", "", "", 10, "DAILY", QStringLiteral("FINISHED") },
        { 5, "Daily sign-in", "每日签到", "Open the program once a day", "每天打开一次程序", 5, "DAILY",
          QStringLiteral("RECEIVED") },
    };
};

// The label that goes with a status, in the request's language. Any status other than the two
// tested reads as a task still to be done.
QString statusName(const StandinRequest &request, const QString &status)
{
    if (status == QLatin1String("FINISHED"))
        return text(request, "Claim", "领取");
    if (status == QLatin1String("RECEIVED"))
        return text(request, "Claimed", "已领取");
    return text(request, "Go", "去完成");
}

// A round badge with the task's number, in a colour of its own.
QByteArray taskIcon(int id)
{
    QImage image(84, 84, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this the corners around the circle would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The remainder keeps the hue in the range 0 to 359: task 1 gets 47, task 7 gets 329, and the
    // six ids in use all differ.
    painter.setBrush(QColor::fromHsv((id * 47) % 360, 150, 240));
    painter.drawEllipse(QRectF(4, 4, 76, 76));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QRectF(26, 26, 32, 32));
    // Painting ends before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Version, flag and installer address are passed on unchanged. The other addresses are site plus a
// path that starts with a slash, so site should come without one at its end.
StandinReply standinUpdateOffer(const QString &site, const QString &version, bool forceUpdate,
                                const QString &installerUrl)
{
    return StandinReply::json(
        QJsonObject { { QStringLiteral("appWinVersion"), version },
                      { QStringLiteral("forceUpdate"), forceUpdate },
                      { QStringLiteral("newestFileUrl"), installerUrl },
                      { QStringLiteral("updateInfo"), QStringLiteral("Faster subtitles\n\nTwelve new voices") },
                      { QStringLiteral("websiteDownloadUrl"), site + QStringLiteral("/web/download") },
                      { QStringLiteral("assistWechatUrl"), site + QStringLiteral("/web/assist") },
                      { QStringLiteral("inviteActivityUrl"), site + QStringLiteral("/web/invite") },
                      { QStringLiteral("helpDocUrl"), site + QStringLiteral("/web/help") },
                      { QStringLiteral("websiteRechargeUrl"), site + QStringLiteral("/web/recharge") } });
}

namespace {

// Used for both adding and saving the section; with two different names a saved state would not be
// found again.
const QString kTaskSection = QStringLiteral("tasks");

// Maps each id to its status, as in "7": "UNFINISHED". It holds the whole list because a save
// replaces the whole file. The caller must hold the mutex.
QJsonObject taskStates(const Tasks &tasks)
{
    QJsonObject states;
    for (const Task &task : tasks.list)
        states.insert(QString::number(task.taskId), task.status);
    return states;
}

} // namespace

void registerTaskRoutes(StandinServer &server)
{
    // The functions registered below outlive this call, so each holds its own share of the list.
    auto tasks = std::make_shared<Tasks>();
    server.store().addSection(kTaskSection, [tasks](const QJsonObject &states) {
        QMutexLocker lock(&tasks->mutex);
        // A task that the saved content lacks, or whose value is not a string, keeps its present
        // status. Saved ids that match no task are ignored.
        for (Task &task : tasks->list)
            task.status = states.value(QString::number(task.taskId)).toString(task.status);
    });
    server.route(QStringLiteral("/api/account/getUserTask"), [tasks](const StandinRequest &request) {
        QJsonArray rows;
        // Held for the whole loop, so a claim cannot slip in between a row's status and its label.
        QMutexLocker lock(&tasks->mutex);
        for (const Task &task : qAsConst(tasks->list)) {
            rows.append(QJsonObject {
                { QStringLiteral("taskId"), task.taskId },
                { QStringLiteral("taskName"), text(request, task.name, task.nameZh) },
                { QStringLiteral("taskDescription"), text(request, task.description, task.descriptionZh) },
                { QStringLiteral("awardPoint"), task.awardPoint },
                { QStringLiteral("imgUrl"), origin(request) + QStringLiteral("/static/task/%1.png").arg(task.taskId) },
                { QStringLiteral("taskStatus"), task.status },
                { QStringLiteral("taskStatusName"), statusName(request, task.status) },
                { QStringLiteral("taskType"), QString::fromLatin1(task.type) },
                { QStringLiteral("userId"), 10001 } });
        }
        return StandinReply::json(rows);
    });
    // The claim route keeps this pointer, so the server must outlive its routes.
    StandinServer *pushes = &server;
    server.route(QStringLiteral("/api/account/finishUserTask"), [tasks, pushes](const StandinRequest &request) {
        // A missing or non-numeric id reads as 0, which no task has, and so ends in the last
        // failure below.
        const int taskId = request.jsonObject().value(QStringLiteral("taskId")).toInt();
        QMutexLocker lock(&tasks->mutex);
        for (Task &task : tasks->list) {
            if (task.taskId != taskId)
                continue;
            // The check and the change happen under one lock, so of two claims at the same time
            // only the first passes; the second finds "RECEIVED" and adds no points.
            if (task.status != QLatin1String("FINISHED"))
                return StandinReply::failure(400, text(request, "The task cannot be claimed", "任务不可领取"));
            task.status = QStringLiteral("RECEIVED");
            // Saved after the status changes, since taskStates() reads the list. The store's lock
            // is taken here while the task lock is held; the opposite order elsewhere could
            // deadlock, which is why the store runs its restore functions outside its own lock.
            pushes->store().save(kTaskSection, taskStates(*tasks));
            // Comes before the push, so that the user record is built after the points have
            // changed.
            pushes->profile().addPoints(task.awardPoint);
            // The account channel confirms the claim with the new status.
            pushes->push(QStringLiteral("/system-webserver"),
                         StandinWsReply::userInfo(pushes->profile().pushRecord(
                             StandinRoute::chinese(request),
                             { { QStringLiteral("taskStatus"),
                                 QJsonObject { { QString::number(taskId), QStringLiteral("RECEIVED") } } } })));
            return StandinReply::json(QStringLiteral("ok"));
        }
        // Reached only when no id matched, since a matching task returns from inside the loop.
        return StandinReply::failure(400, text(request, "The task does not exist", "任务不存在"));
    });
    // These must be the ids of the list above: each row's "imgUrl" points to one of these paths,
    // so a new task needs its id here too.
    for (const int id : { 1, 2, 3, 4, 5, 7 }) {
        // Drawn once at registration; requests then share the finished bytes.
        const QByteArray icon = taskIcon(id);
        server.route(QStringLiteral("/static/task/%1.png").arg(id),
                     [icon](const StandinRequest &) { return StandinReply::raw(icon, 200, "image/png"); });
    }
}
