#pragma once

#include "replay_type.h"
#include "servicereply.h"
#include "servicerequest.h"
#include "strc_chatbotinfo.h"
#include "strc_chathistory.h"
#include "strc_chatrecord.h"
#include "strc_globalinfo.h"
#include "strc_myvoice.h"
#include "strc_packpageinfo.h"
#include "strc_pageinfo.h"
#include "strc_pointinfo.h"
#include "strc_soundfilter.h"
#include "strc_soundlib.h"
#include "strc_soundtype.h"
#include "strc_transhistory.h"
#include "strc_usertask.h"
#include "stru_userinfo.h"
#include "struc_teaminfo.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QThread;

// The pages' way to the service's request API: user, team, chat-bot,
// voice-library, history, task, package, points and global-configuration
// data. One process-wide object living on "http_thread".
//
// Queued entries return at once and run their request on "http_thread";
// their signals reach the pages queued. Direct entries run the whole request
// on the calling thread and return after the outcome was signalled. Nothing
// is sent while the access token or the base URL is empty. Every outcome,
// failures included, arrives as a signal; failure texts are shown as toasts.
class SettingInterfaceBussiness : public QObject
{
    Q_OBJECT

public:
    static SettingInterfaceBussiness *instance();
    // Every record and container the signals and invokables carry, under the
    // names their signatures use.
    static void registerMetaTypes();

    // Queued entries. A list request's serial (LatestRequest) comes back with
    // its reply: in the reply's page info, or as the team list's last argument.
    void getGlobalInfo();
    void getUserInfoReq();
    void getTeamRecordReq(int page, int pageSize, const QString &search, int serial = 0);
    void removeTeamReq(qint64 userId);
    void getCharBotListReq(int page, int page_size, int type, int serial = 0); // type < 0: all types
    void getSoundLIbReq(int pageNo, int pageSize, const strc_SoundType &soundType, int serial = 0);
    void getVoiceListReq(int cur_page, int page_size, int serial = 0);
    void getVoiceUrlReq(int voiceId, bool ownVoice);
    void getChatRecord(int page_size, int pageNo, const QString &chatId);
    void getFeeInfo();
    void getUserTask();
    void getPackageInfo();
    void getRechargePointInfo();
    void getOfficAccountUrl();
    void reqCompleteTask(int taskId);

    // Direct entries.
    void inviteUserJoinReq(const QString &inviteUserName);
    void feedBackReq(const QString &content);
    void getChatHistoryReq(int pageNo, const QString &searchText, int pageSize, int serial = 0);
    void getChatbotTypeFilterReq();
    void getFilterListReq();
    void delChatHsitory(const QStringList &ids);
    void addVoiceReq(int voiceLibId, const QString &voiceLibName);
    void editMyVoice(int voiceId, const QString &voiceName, const QString &description);
    void delVoiceReq(int voiceId);
    void getTransHistoryList(int pageSize, int pageNo, const QString &searchText, int serial = 0);
    void delTransHistory(int id);

    // A copy of the package list cached for "zh_cn" or "en_us"; the cache is
    // written on "http_thread", so readers go through this.
    QList<strc_packpageInfo> packageCache(const QString &languageCode) const;

    // The machine identifier sent with the global-configuration request.
    static QString getClientId();
    // The identifier without the header word "uuid", line breaks and surplus spaces.
    static QString cleanClientId(const QString &output);

    Q_INVOKABLE void _getGlobalInfo();
    Q_INVOKABLE void _getUserInfoReq();
    Q_INVOKABLE void _getTeamRecordReq(int page, int pageSize, QString search, int serial = 0);
    Q_INVOKABLE void _removeTeamReq(qlonglong userId);
    Q_INVOKABLE void _getCharBotListReq(int page, int page_size, int type, int serial = 0);
    Q_INVOKABLE void _getSoundLIbReq(int pageNo, int page, strc_SoundType sound_type,
                                     int serial = 0); // page: the page size
    Q_INVOKABLE void _getVoiceListReq(int cur_page, int page_size, int serial = 0);
    Q_INVOKABLE void _getVoiceUrlReq(int voiceId);
    Q_INVOKABLE void _getVoiceLibUrlReq(int voiceId);
    Q_INVOKABLE void _getChatRecord(int page_size, int pageNo, QString chatId);
    Q_INVOKABLE void _getFeeInfo();
    Q_INVOKABLE void _getUserTask();
    Q_INVOKABLE void _getPackageInfox(); // the flat package list; no entry queues it
    Q_INVOKABLE void _getPackageInfo();
    Q_INVOKABLE void _getRechargePointInfo();
    Q_INVOKABLE void _getOfficAccountUrl();
    Q_INVOKABLE void _reqCompleteTask(int taskId);

signals:
    // status: 200 on success, the service's code when it refused, -1 time-out,
    // -2 network failure or an unreadable reply.
    void sig_getUserInfoReplay(bool, int, QString msg, stru_UserInfo user_info);
    void sig_searchTeam_replay(int pages, int total, int current, QVector<struc_teamInfo> user_info, int serial);
    void sig_getChatBotListReplay(bool, int, strc_PageInfo, QVector<strc_ChatbotInfo> user_info);
    void sig_chatHistoryReplay(bool, int, strc_PageInfo page, QVector<strc_ChatHistory> chat_info);
    void sig_soundFilterReplay(bool, int, QString msg, QVector<strc_SoundFilter> filter_list);
    void sig_soundLibReplay(bool, int, strc_PageInfo page_info, QVector<strc_SoundLib> filter_list);
    void sig_myVoiceListReplay(bool, int, strc_PageInfo page_info, QVector<strc_MyVoice> voice_list);
    void sig_transHistoryReplay(bool, int, strc_PageInfo page, QVector<strc_transHistory> chat_info);
    void sig_chatBotListReplay(bool, int, QMap<int, QString>);
    void sig_chatRecordReplay(bool, int, strc_PageInfo page, QVector<strc_chatRecord> chat_list);
    // Every outcome of getChatRecord, after the signals above, with the
    // conversation and page it asked for: a reader can tell a late page of
    // another conversation from the one it awaits. ok is false for a failure,
    // a refusal and a request that could not be sent.
    void sig_chatRecordPageReplay(QString conversationId, int pageNo, bool ok, int code, strc_PageInfo page,
                                  QVector<strc_chatRecord> chat_list);
    // type is a Replay_Type; msg is the service's message, a text of ours or,
    // for a successful voice URL request, the URL.
    void sig_common_replay(int type, bool success, QString msg);
    void sig_global_replay(strc_globalInfo global_info);
    void sig_fee_infoList(bool success, QList<QString> fee_list);
    void sig_userTaskReplay(bool success, bool new_task_exist, QList<strc_userTask> task_list, QString msg);
    // The outcome of a claim; msg says why it failed.
    void sig_completeTaskReplay(int taskId, bool success, QString msg);
    void sig_packPageReplay(bool success, QList<strc_packpageInfo> pack_list, QString msg);
    void sig_rechargePointReplay(bool success, QList<strc_pointInfo> point_list, QString msg);
    void sig_officAccountReplay(bool success, QString url, QString msg);

private:
    SettingInterfaceBussiness();

    // A request whose failures are those of its Replay_Type.
    void sendTyped(int type, const char *name, const QString &path, const QJsonObject *body,
                   const ServiceRequest::BodyHandler &onBody);
    void emitTypedFailure(int type, bool timedOut);

    // serial: the list request's, handed back with its rows.
    void _parseReplay(int type, const QByteArray &body, int serial = 0);
    void _parseResultReplay(int type, const QByteArray &body);
    void _parseDelChatHistoryReplay(const QByteArray &body);
    void _parseChatRecordReplay(const QString &conversationId, int pageNo, const QByteArray &body);
    void _parseAddVoiceReplay(const QByteArray &body);
    void _parseEditVoiceReplay(const QByteArray &body);
    void _parseDelVoiceReplay(const QByteArray &body);
    void _parseDelTransReplay(const QByteArray &body);
    void _parseVoiceUrlReplay(const QByteArray &body);
    void _parseVoiceLibUrlReplay(const QByteArray &body);
    void _parseUrlReplay(int type, const QByteArray &body);
    // The parsers of the requests with data signals of their own.
    void parseData(const QByteArray &body, const std::function<void()> &failed,
                   const std::function<std::function<void()>(const ServiceReply &)> &read);
    void emitFeeInfoFailed();
    void emitUserTaskFailed();
    void emitPackagesFailed();
    void emitRechargePointFailed();
    void emitOfficAccountFailed();
    void _parseFeeInfoReplay(const QByteArray &body);
    void _parseUserTaskReplay(const QByteArray &body);
    void _parseRechargePointReplay(const QByteArray &body);
    void _parseGlobalReplay(const QByteArray &body);
    void _parsePackageGroupReplay(const QByteArray &body);
    void _parsePackageReplay(const QByteArray &body);
    void _parseOfficAccountReplay(const QByteArray &body);

    QThread *m_thread = nullptr;
    // Held for the whole parse of a reply and for every touch of the caches;
    // never while a signal is emitted.
    mutable QMutex m_mutex;
    QList<strc_packpageInfo> pack_list_zh_cn;
    QList<strc_packpageInfo> pack_list_en_us;
};
