/*
 * Shows a picture fetched from a web address in a frameless, rounded pop-up. requestUrl asks the
 * service, slot_officReplay checks the answer and hands downloadImage to RemoteDownload::run, and
 * the function that returns emits sig_qrcode, which setImage turns into the label's pixmap. A
 * failure at any step ends the chain silently, so the label keeps what it showed before.
 */
#include "wofficworkqrcode.h"

#include "remotedownload.h"
#include "settinginterfacebussiness.h"
#include "ui_wofficworkqrcode.h"
#include "windowshape.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

WOfficWorkQRcode::WOfficWorkQRcode(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WOfficWorkQRcodeClass>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // paintEvent fills only the rounded panel; without this the corners outside it would not be
    // see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel that paintEvent draws.
    WindowShape::attach(this, [this] { return WindowShape::roundedRect(QRect(0, 0, width() - 1, height() - 1), 8); });
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_officAccountReplay, this,
            &WOfficWorkQRcode::slot_officReplay);
    connect(this, &WOfficWorkQRcode::sig_qrcode, this, &WOfficWorkQRcode::setImage);
}

WOfficWorkQRcode::~WOfficWorkQRcode() = default;

void WOfficWorkQRcode::requestUrl()
{
    SettingInterfaceBussiness::instance()->getOfficAccountUrl();
}

void WOfficWorkQRcode::slot_officReplay(bool success, const QString &url, const QString &)
{
    if (!success || url.isEmpty())
        return;
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid())
        return;
    // The addresses are captured by value because the slot returns before the download ends, the
    // dialog as a QPointer because it may be gone by then.
    RemoteDownload::run(
        this, [parsed, url, dialog = QPointer<WOfficWorkQRcode>(this)] { return downloadImage(parsed, url, dialog); });
}

std::function<void()> WOfficWorkQRcode::downloadImage(const QUrl &url, const QString &urlText,
                                                      QPointer<WOfficWorkQRcode> dialog)
{
    RemoteDownloadOptions options;
    options.connectTimeoutUs = 300000;
    options.readTimeoutUs = 3000000;
    options.query = RemoteDownloadOptions::SendQueryWithMark;
    options.maxBytes = 512000;
    const RemoteDownloadResult result = RemoteDownload::fetch(url, urlText, options);
    // A transfer that ends properly but brings no bytes counts as a failure too.
    const bool whole = result.isComplete() && result.received > 0;
    // The dialog is tested when this function runs, not when it is built: it can be destroyed in
    // between.
    return [dialog, whole, data = result.data] {
        if (dialog)
            emit dialog->sig_qrcode(whole, data);
    };
}

void WOfficWorkQRcode::setImage(bool ret, QByteArray msg)
{
    if (!ret)
        return;
    const QImage image = QImage::fromData(msg);
    if (image.isNull())
        return;
    // Stretched to the label whatever its proportions: 300x200 on a 100x100 label becomes 100x100.
    m_picture = QPixmap::fromImage(image.scaled(ui->lb_img->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    ui->lb_img->setPixmap(m_picture);
}

void WOfficWorkQRcode::on_pb_close_clicked()
{
    // Ends exec with 1, which showOfficQRcode passes on to its caller.
    done(1);
}

void WOfficWorkQRcode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0xF0, 0xFF));
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 8, 8);
}

void WOfficWorkQRcode::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (!m_picture.isNull())
            ui->lb_img->setPixmap(m_picture);
    }
    QDialog::changeEvent(event);
}
