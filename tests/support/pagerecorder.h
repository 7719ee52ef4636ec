#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the browser: register it with QDesktopServices::setUrlHandler
// for "http" and "https" (slot "openPage") and it keeps what would have opened.
class PageRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void openPage(const QUrl &url);
};
