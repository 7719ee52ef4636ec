#pragma once

#include <QByteArray>
#include <QLabel>
#include <QString>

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

signals:
    void sig_set_image(QByteArray data, bool make_circular);
    void sig_local(bool make_circular);

public slots:
    void setImage(QByteArray data, bool make_circular);
    void setLocalImage(bool make_circular);

private:
    void showClipped(const QImage &image, bool make_circular);
};
