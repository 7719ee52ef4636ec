/*
 * Builds the shared announcer on the first call to instance.
 */
#include "subtitleoptions.h"

SubtitleOptions::SubtitleOptions(QObject *parent)
    : QObject(parent)
{
}

SubtitleOptions *SubtitleOptions::instance()
{
    static SubtitleOptions options;
    return &options;
}
