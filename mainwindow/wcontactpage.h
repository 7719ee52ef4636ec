#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class WContactPageClass;
}

// The "Contact Us" page: the customer-service QR code that the global
// configuration names. Every opening downloads it until one download has
// brought a whole picture.
class WContactPage : public QWidget
{
    Q_OBJECT

public:
    explicit WContactPage(QWidget *parent = nullptr);
    ~WContactPage() override;

    // Called each time the user opens the page.
    void loadImage();
    bool imageLoaded() const { return m_imageLoaded; }

    // The worker's part of a download, blocking: fetches the picture and
    // returns what the GUI thread then does for a whole one, while the page
    // still exists: mark it loaded and emit sig_set_image. Anything else
    // gives nothing, so the next opening tries again.
    static std::function<void()> downloadImage(const QUrl &url, const QString &urlText, QPointer<WContactPage> page);

signals:
    void sig_set_image(QByteArray data);

public slots:
    void setImage(QByteArray data);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::WContactPageClass> ui;
    bool m_imageLoaded = false;
};
