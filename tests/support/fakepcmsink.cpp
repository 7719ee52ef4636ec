/*
 * Plays by reading: the timer or the test calls pump(), which pulls from the source, moves the
 * state on and emits notify() as the audio heard advances. start() resets the progress counters,
 * while the byte and start totals run on over the sink's life. Data flows only in the active
 * state, so pumping a suspended, idle or stopped sink reads nothing.
 */
#include "fakepcmsink.h"

#include <QIODevice>
#include <QTimer>

namespace {

// Becomes null by itself when the sink is destroyed, so last() never returns a dangling pointer.
QPointer<FakePcmSink> g_last;

} // namespace

FakePcmSink::FakePcmSink()
    : m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { pump(m_bytesPerTick); });
}

FakePcmSink::~FakePcmSink() = default;

void FakePcmSink::install()
{
    PcmSink::setFactory([] {
        auto sink = std::make_unique<FakePcmSink>();
        g_last = sink.get();
        return std::unique_ptr<PcmSink>(std::move(sink));
    });
}

void FakePcmSink::uninstall()
{
    PcmSink::setFactory({});
}

FakePcmSink *FakePcmSink::last()
{
    return g_last;
}

void FakePcmSink::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void FakePcmSink::start(QIODevice *source)
{
    m_source = source;
    m_sinceNotify = 0;
    m_prefill = kBuffer;
    ++m_starts;
    m_startPositions << (source ? source->pos() : -1);
    // setState() drops repeats, so restarting an active sink has to pass through StoppedState for
    // listeners to see ActiveState again.
    if (m_state != StoppedState)
        setState(StoppedState);
    setState(source && source->isReadable() ? ActiveState : StoppedState);
}

void FakePcmSink::suspend()
{
    if (m_state == ActiveState || m_state == IdleState)
        setState(SuspendedState);
}

void FakePcmSink::resume()
{
    if (m_state == SuspendedState)
        setState(ActiveState);
}

void FakePcmSink::stop()
{
    m_source = nullptr;
    setState(StoppedState);
}

qint64 FakePcmSink::pump(qint64 bytes)
{
    qint64 done = 0;
    // The state is checked again each round because a slot run by stateChanged() or notify() may
    // suspend or stop the sink.
    while (m_state == ActiveState && done < bytes) {
        if (!m_source || !m_source->isOpen()) {
            // What a device would do with a source closed under it.
            qFatal("FakePcmSink: the source went away while playing");
        }
        char buffer[kReadSize];
        const qint64 n = m_source->read(buffer, qMin<qint64>(kReadSize, bytes - done));
        if (n <= 0) {
            // A read error ends here as well as the end of the data; resume() does not leave this
            // state, only start() or stop() does.
            setState(IdleState);
            break;
        }
        done += n;
        m_bytesRead += n;
        m_largestRead = qMax(m_largestRead, n);
        // After a start the first 9600 bytes only fill the buffer: three full reads of 3200 add
        // nothing to m_sinceNotify, the fourth adds all its bytes.
        const qint64 buffered = qMin(m_prefill, n);
        m_prefill -= buffered;
        m_sinceNotify += n - buffered;
        const qint64 notifyBytes = qint64(m_notifyMs) * kBytesPerSecond / 1000;
        // One read may cover several short intervals, each with its own notify(); the remainder
        // carries over to the next read.
        while (notifyBytes > 0 && m_sinceNotify >= notifyBytes && m_state == ActiveState) {
            m_sinceNotify -= notifyBytes;
            emit notify();
        }
    }
    return done;
}

void FakePcmSink::setRate(qint64 bytesPerTick, int tickMs)
{
    m_bytesPerTick = bytesPerTick;
    if (bytesPerTick <= 0 || tickMs <= 0)
        m_timer->stop();
    else
        m_timer->start(tickMs);
}
