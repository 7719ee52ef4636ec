#include "capturecodec.h"

#include <QBuffer>
#include <QByteArray>

QString CaptureCodec::encodePng(const QImage &image)
{
    if (image.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Level 1 of zlib: a fast encode of a large selection matters more than
    // a smaller upload on loopback or a LAN.
    if (!image.save(&buffer, "PNG", 80))
        return QString();
    return QString::fromLatin1(png.toBase64());
}

QImage CaptureCodec::decodePicture(const QString &base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (bytes.isEmpty())
        return QImage();
    return QImage::fromData(bytes);
}
