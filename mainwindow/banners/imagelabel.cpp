/*
 * Loads a picture by URL on a worker and draws it, clipped, as the label's pixmap. loadImage packs
 * the request into a task; downloadImage runs it and returns a closure that emits one of two
 * signals. The constructor ties those signals to the slots, which decode the bytes or the local
 * fallback and both end in showClipped.
 */
#include "imagelabel.h"

#include "imagedownloadtask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

namespace {

// Below this a reply cannot be a picture worth showing.
constexpr qint64 kMinimumPictureBytes = 50;

} // namespace

ImageLabel::ImageLabel(QWidget *parent)
    : QLabel(parent)
{
    connect(this, &ImageLabel::sig_set_image, this, &ImageLabel::setImage);
    connect(this, &ImageLabel::sig_local, this, &ImageLabel::setLocalImage);
}

QString ImageLabel::fallbackImage()
{
    return QStringLiteral(":/Kestrin/icon/Setting/charge/icon_model.png");
}

void ImageLabel::loadImage(const QString &url, bool makeCircular)
{
    if (url.isEmpty())
        return;
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid())
        return;
    ImageDownloadTask task;
    task.url = parsed;
    task.urlText = url;
    task.label = this;
    task.makeCircular = makeCircular;
    // The task is captured by value, so the worker reads nothing from the label.
    RemoteDownload::run(this, [task] { return downloadImage(task); });
}

std::function<void()> ImageLabel::downloadImage(const ImageDownloadTask &task)
{
    const RemoteDownloadResult result = task.fetch();
    // The guarded pointer is copied into either closure and tested there, as the label may be
    // destroyed while the download blocks.
    const QPointer<ImageLabel> label = task.label;
    const bool circular = task.makeCircular;
    // The limit is exclusive: a complete reply of 50 bytes still gives the fallback, one of 51 is
    // passed on for decoding.
    if (result.isComplete() && result.received > kMinimumPictureBytes) {
        return [label, circular, data = result.data] {
            if (label)
                emit label->sig_set_image(data, circular);
        };
    }
    return [label, circular] {
        if (label)
            emit label->sig_local(circular);
    };
}

void ImageLabel::setImage(QByteArray data, bool make_circular)
{
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return;
    showClipped(image, make_circular);
}

void ImageLabel::setLocalImage(bool make_circular)
{
    drawLocalImage(fallbackImage(), make_circular);
}

void ImageLabel::drawLocalImage(const QString &path, bool make_circular)
{
    const QImage image(path);
    if (!image.isNull())
        showClipped(image, make_circular);
}

void ImageLabel::showClipped(const QImage &image, bool make_circular)
{
    // A label without width or height has nothing to draw on, so its present pixmap stays.
    const QSize area = size();
    if (area.isEmpty())
        return;
    const QImage scaled = image.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap canvas(area);
    // A new pixmap starts with undefined content; the fill keeps the corners outside the clip
    // see-through.
    canvas.fill(Qt::transparent);
    QPainterPath clip;
    clip.setFillRule(Qt::WindingFill);
    const QRectF bounds(0, 0, area.width(), area.height());
    if (make_circular)
        clip.addEllipse(bounds);
    else
        clip.addRoundedRect(bounds, 8, 8, Qt::AbsoluteSize);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawImage(bounds, scaled);
    painter.end();
    setPixmap(canvas);
}
