#pragma once

#include "strc_banner.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QTimer;

// The home page's carousel of the service's activities: one picture every
// 4 s; a press opens the activity's page in the browser. Each sign-in fetches
// the list again and adds the activities with new ids; pictures are kept in a
// cache folder by id and downloaded only when their file is missing.
class WBannerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WBannerWidget(QWidget *parent = nullptr);

    // Fetches the activity list on a worker thread.
    void startLoad();

    QList<strc_banner> bannerList() const { return m_bannerList; }
    int currentIndex() const { return m_currentIndex; }
    bool isRotating() const;
    // 4000 ms unless a test sets it.
    void setRotationInterval(int ms);

    // The list worker's part, blocking, on the copies startLoad took: makes
    // the cache folder and fetches the list. What it returns runs on the GUI
    // thread while the banner exists: it downloads the pictures whose cache
    // file is missing and emits sig_banner_list. A failed fetch returns
    // nothing.
    static std::function<void()> loadActivityList(QPointer<WBannerWidget> banner, const QString &baseUrl,
                                                  const QString &languageCode, const QString &accessToken,
                                                  const QString &folder);
    // A picture worker's part, blocking: downloads one picture into its cache
    // file. True when the file now holds it.
    static bool saveImage(const QUrl &url, const QString &urlText, const QString &localPath);

signals:
    void sig_banner_list(QList<strc_banner> banner_list);
    // A picture has been stored in the cache.
    void sig_imageSaved(int id);

public slots:
    void mergeBannerList(QList<strc_banner> list);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void downloadImage(const QString &imageUrl, const QString &localPath, int id);
    void rotate();

    QList<strc_banner> m_bannerList;
    QHash<int, QPixmap> m_pictures;
    QTimer *m_rotationTimer = nullptr;
    int m_rotationInterval = 4000;
    int m_currentIndex = 0;
};
