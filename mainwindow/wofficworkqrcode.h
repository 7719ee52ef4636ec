#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Ui {
class WOfficWorkQRcodeClass;
}

// "Scan to follow": a pop-up with the QR code of the official account, whose
// address is asked from the service at each opening. It keeps the picture of
// the previous opening until the new one has arrived.
class WOfficWorkQRcode : public QDialog
{
    Q_OBJECT

public:
    explicit WOfficWorkQRcode(QWidget *parent = nullptr);
    ~WOfficWorkQRcode() override;

    // Asks the service for the picture's address.
    void requestUrl();

    // The worker's part of a download, blocking: fetches the picture and
    // returns what the GUI thread then does while the dialog still exists:
    // emit sig_qrcode, true with the bytes only for a whole picture.
    static std::function<void()> downloadImage(const QUrl &url, const QString &urlText,
                                               QPointer<WOfficWorkQRcode> dialog);

signals:
    void sig_qrcode(bool ret, QByteArray msg);

public slots:
    void slot_officReplay(bool success, const QString &url, const QString &msg);
    void setImage(bool ret, QByteArray msg);
    void on_pb_close_clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::WOfficWorkQRcodeClass> ui;
    QPixmap m_picture; // survives a retranslation, which puts "Loading..." back
};
