#pragma once

#include <QImage>
#include <QString>

// The pictures of screen translation as the service takes and gives them:
// PNG in base64 (standard alphabet, padded). Pure functions, safe on any
// thread: the overlay runs them on a worker so that a large selection never
// holds up the GUI thread.
class CaptureCodec
{
public:
    // Empty for a null image.
    static QString encodePng(const QImage &image);
    // A null image when the text is not base64 of a picture Qt reads.
    static QImage decodePicture(const QString &base64);
};
