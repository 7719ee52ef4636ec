/*
 * Listens to the API signals twice over and keeps both views as text. A direct connection notes
 * each emission at once, in the thread that emits it; a queued one notes the same arguments when
 * the recorder's own thread processes its events. Both lists share one mutex, since several
 * threads may append while a test reads. The application object must exist before a signal
 * arrives, because its thread is the one reported as "main".
 */
#pragma once

#include "rechargebussiness.h"
#include "recorddump.h"
#include "settinginterfacebussiness.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>
#include <QThread>

// Records every signal of the API layer and the payment worker: what it
// carried and on which thread it was emitted (recorded in the emitting
// thread), and what reached this thread queued, as the pages receive it.
class ApiRecorder : public QObject
{
public:
    struct Emission
    {
        QString call; // signal name and arguments
        QString thread; // "main", or the emitting thread's name
    };

    ApiRecorder()
    {
        SettingInterfaceBussiness *layer = SettingInterfaceBussiness::instance();
        using S = SettingInterfaceBussiness;
        watch(layer, &S::sig_getUserInfoReplay, "sig_getUserInfoReplay");
        watch(layer, &S::sig_searchTeam_replay, "sig_searchTeam_replay");
        watch(layer, &S::sig_getChatBotListReplay, "sig_getChatBotListReplay");
        watch(layer, &S::sig_chatHistoryReplay, "sig_chatHistoryReplay");
        watch(layer, &S::sig_soundFilterReplay, "sig_soundFilterReplay");
        watch(layer, &S::sig_soundLibReplay, "sig_soundLibReplay");
        watch(layer, &S::sig_myVoiceListReplay, "sig_myVoiceListReplay");
        watch(layer, &S::sig_transHistoryReplay, "sig_transHistoryReplay");
        watch(layer, &S::sig_chatBotListReplay, "sig_chatBotListReplay");
        watch(layer, &S::sig_chatRecordReplay, "sig_chatRecordReplay");
        watch(layer, &S::sig_common_replay, "sig_common_replay");
        watch(layer, &S::sig_global_replay, "sig_global_replay");
        watch(layer, &S::sig_fee_infoList, "sig_fee_infoList");
        watch(layer, &S::sig_userTaskReplay, "sig_userTaskReplay");
        watch(layer, &S::sig_packPageReplay, "sig_packPageReplay");
        watch(layer, &S::sig_rechargePointReplay, "sig_rechargePointReplay");
        watch(layer, &S::sig_officAccountReplay, "sig_officAccountReplay");
        watch(reChargeBussiness::instance(), &reChargeBussiness::sigChargeCode, "sigChargeCode");
    }

    QList<Emission> emitted() const
    {
        QMutexLocker lock(&m_mutex);
        return m_emitted;
    }
    QStringList delivered() const
    {
        QMutexLocker lock(&m_mutex);
        return m_delivered;
    }
    // Empties the lists only. A queued delivery still waiting in the event queue is added
    // afterwards, so pending events have to be processed first, as ApiTestFixture::settle() does.
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_emitted.clear();
        m_delivered.clear();
    }

private:
    // Args is deduced from the signal's signature, so one template serves them all. name is kept
    // as a bare pointer and must outlive the connection; the constructor passes string literals.
    // Queued delivery copies the arguments, so Qt's meta-type system must know their types.
    template <typename Sender, typename... Args>
    void watch(Sender *sender, void (Sender::*signal)(Args...), const char *name)
    {
        connect(
            sender, signal, this,
            [this, name](Args... args) {
                // The text is built before the lock is taken, so other threads wait only for the
                // append.
                const QString text = RecordDump::call(name, args...);
                QThread *current = QThread::currentThread();
                const QString thread = current == QCoreApplication::instance()->thread() ? QStringLiteral("main")
                                                                                         : current->objectName();
                QMutexLocker lock(&m_mutex);
                m_emitted.append({ text, thread });
            },
            Qt::DirectConnection);
        connect(
            sender, signal, this,
            [this, name](Args... args) {
                const QString text = RecordDump::call(name, args...);
                QMutexLocker lock(&m_mutex);
                m_delivered.append(text);
            },
            Qt::QueuedConnection);
    }

    // Mutable so that the const getters can lock it; they return copies, which stay valid while
    // workers go on appending.
    mutable QMutex m_mutex;
    QList<Emission> m_emitted;
    QStringList m_delivered;
};
