/*
 * Appends each address it is handed and opens nothing.
 */
#include "pagerecorder.h"

void PageRecorder::openPage(const QUrl &url)
{
    opened << url;
}
