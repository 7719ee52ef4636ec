/*
 * Takes the UrlOpener's place and answers each request with the preset `succeed`.
 */
#include "recordingurlopener.h"

RecordingUrlOpener::RecordingUrlOpener()
{
    UrlOpener::setInstance(this);
}

RecordingUrlOpener::~RecordingUrlOpener()
{
    UrlOpener::setInstance(nullptr);
}

bool RecordingUrlOpener::openWebPage(const QUrl &url)
{
    opened.append(url);
    return succeed;
}
