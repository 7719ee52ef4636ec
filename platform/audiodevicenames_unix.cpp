#include "audiodevicenames.h"

#include "pulsecontext.h"

#include <pulse/introspect.h>
#include <pulse/operation.h>

namespace {

// The local server answers in milliseconds; the bound only keeps a hung
// server from freezing the caller.
constexpr int kTimeoutMs = 2000;

struct Listing
{
    QMap<QString, QString> names;
    bool done = false;
};

template <typename Info>
void collect(pa_context *, const Info *info, int eol, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (eol != 0) {
        listing->done = true;
        return;
    }
    if (info && info->name)
        listing->names.insert(QString::fromUtf8(info->name),
                              QString::fromUtf8(info->description ? info->description : info->name));
}

} // namespace

QMap<QString, QString> AudioDeviceNames::descriptions(Direction direction)
{
    PulseContext pulse("Vornelle");
    if (!pulse.connect(kTimeoutMs))
        return {};
    Listing listing;
    pa_operation *operation = direction == Direction::Playback
        ? pa_context_get_sink_info_list(pulse.context(), collect<pa_sink_info>, &listing)
        : pa_context_get_source_info_list(pulse.context(), collect<pa_source_info>, &listing);
    if (!operation)
        return {};
    const bool finished = pulse.runUntil([&listing] { return listing.done; }, kTimeoutMs);
    if (!finished)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return finished ? listing.names : QMap<QString, QString>();
}

QString AudioDeviceNames::displayName(Direction direction, const QString &name)
{
    return descriptions(direction).value(name, name);
}
