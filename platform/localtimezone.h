#pragma once

#include <QtGlobal>

// The local time zone's offset from UTC at an instant, straight from the C
// library. QDateTime's local-time path re-reads the zone for every value,
// which long lists of time stamps cannot afford.
class LocalTimeZone
{
public:
    // Seconds east of UTC at `secsSinceEpoch`; 0 when the instant cannot be converted.
    static int offsetFromUtc(qint64 secsSinceEpoch);
};
