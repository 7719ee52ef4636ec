#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>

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
