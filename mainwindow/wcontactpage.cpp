/*
 * Fetches one picture without blocking the page and puts it on a label. loadImage hands
 * downloadImage to RemoteDownload; the function that comes back sets m_imageLoaded and emits
 * sig_set_image, which leads to setImage. A failed download gives back an empty function, so the
 * flag stays false and the next call tries again.
 */
#include "wcontactpage.h"

#include "remotedownload.h"
#include "systemconfig.h"
#include "ui_wcontactpage.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QUrl>

WContactPage::WContactPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WContactPageClass>())
{
    ui->setupUi(this);
    connect(this, &WContactPage::sig_set_image, this, &WContactPage::setImage);
}

WContactPage::~WContactPage() = default;

void WContactPage::loadImage()
{
    if (m_imageLoaded)
        return;
    const QString text = SystemConfig::instance()->getAssistWechatUrl();
    const QUrl url(text, QUrl::TolerantMode);
    if (text.isEmpty() || !url.isValid())
        return;
    // The page may be deleted while the download runs, so the work holds a QPointer, which then
    // turns null, and no bare pointer.
    RemoteDownload::run(this,
                        [url, text, page = QPointer<WContactPage>(this)] { return downloadImage(url, text, page); });
}

std::function<void()> WContactPage::downloadImage(const QUrl &url, const QString &urlText, QPointer<WContactPage> page)
{
    RemoteDownloadOptions options;
    // Microseconds, as the suffix says: 50 ms to connect and 5 s to read.
    options.connectTimeoutUs = 50000;
    options.readTimeoutUs = 5000000;
    options.query = RemoteDownloadOptions::DropQuery;
    options.maxBytes = 512000;
    options.logFailures = false;
    const RemoteDownloadResult result = RemoteDownload::fetch(url, urlText, options);
    if (!result.isComplete() || result.received <= 0)
        return {};
    return [page, data = result.data] {
        if (!page)
            return;
        page->m_imageLoaded = true;
        emit page->sig_set_image(data);
    };
}

void WContactPage::setImage(QByteArray data)
{
    // Bytes that do not decode as a picture leave the label as it was.
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return;
    ui->label->setPixmap(
        QPixmap::fromImage(image.scaled(ui->label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void WContactPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
