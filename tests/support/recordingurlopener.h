#pragma once

#include "urlopener.h"

#include <QList>
#include <QUrl>

// Installs itself as the process's UrlOpener for its lifetime and keeps every
// address it was asked to open instead of starting a browser.
class RecordingUrlOpener : public UrlOpener
{
public:
    RecordingUrlOpener();
    ~RecordingUrlOpener() override;

    QList<QUrl> opened;
    bool succeed = true;

protected:
    bool openWebPage(const QUrl &url) override;
};
