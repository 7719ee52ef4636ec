/*
 * Creates the virtual sink and microphone by loading two PulseAudio modules. install() asks for
 * each device by name and loads its module only when the name is not found, so a repeated call
 * loads nothing while both exist and still reports Created. Each request is asynchronous: a
 * callback fills a Pending on the stack while wait() runs the main loop. Modules loaded here are
 * recorded in m_modules for uninstall(); devices that were already there are not, so they stay.
 */
#include "pulseaudioroute.h"

#include "pulsecontext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <pulse/introspect.h>
#include <pulse/operation.h>

namespace {

// The local server answers in milliseconds; the bound keeps a hung server
// from freezing the caller.
constexpr int kTimeoutMs = 3000;

// Carries one callback's answer. found means that a queried name exists, or that an unload
// succeeded.
struct Pending
{
    bool done = false;
    bool found = false;
    quint32 index = PA_INVALID_INDEX;
};

// Runs the loop until the callback sets done, and releases the operation. After a timeout it is
// cancelled first, because its callback still points at a Pending in the caller's frame. True
// means only that an answer came, which may be a refusal.
bool wait(PulseContext &pulse, pa_operation *operation, Pending &pending)
{
    if (!operation)
        return false;
    const bool finished = pulse.runUntil([&pending] { return pending.done; }, kTimeoutMs);
    if (!finished)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return finished;
}

// Serves sink and source queries alike. A known name gives a call with its info and then one with
// eol set; an unknown name gives only the latter, so found stays false.
template <typename Info>
void seen(pa_context *, const Info *info, int eol, void *userdata)
{
    auto *pending = static_cast<Pending *>(userdata);
    if (eol != 0) {
        pending->done = true;
        return;
    }
    if (info)
        pending->found = true;
}

// A refusal is an answer too, with index PA_INVALID_INDEX, so load() returns that value for
// refusals and timeouts alike.
void loaded(pa_context *, uint32_t index, void *userdata)
{
    auto *pending = static_cast<Pending *>(userdata);
    pending->index = index;
    pending->done = true;
}

void unloaded(pa_context *, int success, void *userdata)
{
    auto *pending = static_cast<Pending *>(userdata);
    pending->found = success != 0;
    pending->done = true;
}

// Whether the server knows a sink (or source) of that name; false also when
// it cannot be asked, so the caller tries to make it and reports that.
bool exists(PulseContext &pulse, bool sink, const QString &name)
{
    Pending pending;
    const QByteArray utf8 = name.toUtf8();
    pa_operation *operation = sink
        ? pa_context_get_sink_info_by_name(pulse.context(), utf8.constData(), seen<pa_sink_info>, &pending)
        : pa_context_get_source_info_by_name(pulse.context(), utf8.constData(), seen<pa_source_info>, &pending);
    return wait(pulse, operation, pending) && pending.found;
}

quint32 load(PulseContext &pulse, const char *module, const QString &argument)
{
    Pending pending;
    const QByteArray utf8 = argument.toUtf8();
    pa_operation *operation = pa_context_load_module(pulse.context(), module, utf8.constData(), loaded, &pending);
    return wait(pulse, operation, pending) ? pending.index : PA_INVALID_INDEX;
}

} // namespace

PulseAudioRoute::PulseAudioRoute()
    : PulseAudioRoute(Names())
{
}

PulseAudioRoute::PulseAudioRoute(const Names &names)
    : m_names(names)
{
}

QString PulseAudioRoute::quoted(const QString &value)
{
    QString out;
    out.reserve(value.size() * 2 + 2);
    out += QLatin1Char('"');
    for (const QChar c : value) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

bool PulseAudioRoute::isSafeName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    return pattern.match(name).hasMatch();
}

VirtualAudioRoute::Result PulseAudioRoute::install()
{
    // The names go into the module arguments unquoted, where a space would begin another argument,
    // so they are checked before anything is sent. The descriptions may hold free text because
    // they pass through quoted().
    if (!isSafeName(m_names.sink) || !isSafeName(m_names.source))
        return { Outcome::Failed,
                 QCoreApplication::translate("PulseAudioRoute", "The virtual audio device has an invalid name.") };

    PulseContext pulse("Vornelle");
    if (!pulse.connect(kTimeoutMs))
        return { Outcome::Failed,
                 QCoreApplication::translate(
                     "PulseAudioRoute",
                     "The sound server (PulseAudio or PipeWire) cannot be reached, so the virtual audio device "
                     "was not created.") };

    if (!exists(pulse, true, m_names.sink)) {
        // Giving arg() both strings fills the markers in one pass, so a %1 inside a description
        // stays as it is.
        const quint32 sink = load(pulse, "module-null-sink",
                                  QStringLiteral("sink_name=%1 sink_properties=device.description=%2")
                                      .arg(m_names.sink, quoted(m_names.sinkDescription)));
        if (sink == PA_INVALID_INDEX)
            return { Outcome::Failed,
                     QCoreApplication::translate(
                         "PulseAudioRoute",
                         "The sound server refused to create the virtual audio device (module-null-sink).") };
        // Recorded before the microphone is tried, so uninstall() can remove the sink even when
        // the next step fails.
        m_modules << sink;
    }
    // The sink comes first because its monitor is the master this source is made from.
    if (!exists(pulse, false, m_names.source)) {
        const quint32 source = load(pulse, "module-remap-source",
                                    QStringLiteral("master=%1.monitor source_name=%2 "
                                                   "source_properties=device.description=%3")
                                        .arg(m_names.sink, m_names.source, quoted(m_names.sourceDescription)));
        if (source == PA_INVALID_INDEX)
            return { Outcome::Failed,
                     QCoreApplication::translate(
                         "PulseAudioRoute",
                         "The sound server created the virtual audio device but refused its virtual microphone "
                         "(module-remap-source).") };
        m_modules << source;
    }
    return { Outcome::Created, QString() };
}

bool PulseAudioRoute::uninstall()
{
    if (m_modules.isEmpty())
        return true;
    PulseContext pulse("Vornelle");
    // m_modules is still untouched here, so uninstall() can be called again later.
    if (!pulse.connect(kTimeoutMs))
        return false;
    bool all = true;
    // The microphone depends on the sink's monitor: it goes first.
    while (!m_modules.isEmpty()) {
        Pending pending;
        const quint32 index = m_modules.takeLast();
        // wait() stands before all in the condition: the other way round, one failure would skip
        // the remaining unloads.
        all = wait(pulse, pa_context_unload_module(pulse.context(), index, unloaded, &pending), pending)
            && pending.found && all;
    }
    return all;
}
