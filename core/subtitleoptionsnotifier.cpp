/*
 * Builds the shared notifier on the first call to instance.
 */
#include "subtitleoptionsnotifier.h"

SubtitleOptionsNotifier *SubtitleOptionsNotifier::instance()
{
    static SubtitleOptionsNotifier notifier;
    return &notifier;
}
