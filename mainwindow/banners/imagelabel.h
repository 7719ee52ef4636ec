#pragma once

#include <QByteArray>
#include <QLabel>
#include <QString>

#include <functional>

class ImageDownloadTask;

// A label that shows a picture the service names by URL, clipped to a
// rounded rectangle or a circle; a download that fails shows the fixed local
// picture instead. Nothing is cached: every loadImage downloads again, and the
// result that arrives last stays shown.
class ImageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ImageLabel(QWidget *parent = nullptr);

    // An empty or unparsable address changes nothing.
    void loadImage(const QString &url, bool makeCircular);
    void drawLocalImage(const QString &path, bool make_circular);

    static QString fallbackImage();

    // The worker's part of a download, blocking: fetches the task's picture
    // and returns what the GUI thread then does, sig_set_image for a whole
    // picture of more than 50 bytes and sig_local for anything else, while
    // the label still exists. It touches no widget itself.
    static std::function<void()> downloadImage(const ImageDownloadTask &task);

signals:
    void sig_set_image(QByteArray data, bool make_circular);
    void sig_local(bool make_circular);

public slots:
    void setImage(QByteArray data, bool make_circular);
    void setLocalImage(bool make_circular);

private:
    void showClipped(const QImage &image, bool make_circular);
};
