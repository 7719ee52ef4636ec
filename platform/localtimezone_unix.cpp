/*
 * Lets localtime_r convert the instant and returns the offset in force then, daylight saving
 * included: UTC+2 gives 7200.
 */
#include "localtimezone.h"

#include <ctime>

int LocalTimeZone::offsetFromUtc(qint64 secsSinceEpoch)
{
    const time_t instant = static_cast<time_t>(secsSinceEpoch);
    struct tm local
    {
    };
    if (!localtime_r(&instant, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff);
}
