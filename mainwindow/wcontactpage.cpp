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
    RemoteDownloadOptions options;
    options.connectTimeoutUs = 50000;
    options.readTimeoutUs = 5000000;
    options.query = RemoteDownloadOptions::DropQuery;
    options.maxBytes = 512000;
    options.logFailures = false;
    RemoteDownload::start(url, text, options, this, [this](const RemoteDownloadResult &result) {
        if (!result.isComplete() || result.received <= 0)
            return;
        m_imageLoaded = true;
        emit sig_set_image(result.data);
    });
}

void WContactPage::setImage(QByteArray data)
{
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
