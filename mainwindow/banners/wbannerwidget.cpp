/*
 * Loads the activity list and its pictures on workers and shows one activity at a time. startLoad
 * copies the session's values and runs loadActivityList; the closure it returns starts the missing
 * picture downloads and emits sig_banner_list, which leads to mergeBannerList. The merge extends
 * the list and starts the timer that moves m_currentIndex, the index that both painting and
 * pressing use. A finished picture download drops the pixmap held for its id and repaints, so
 * paintEvent reads the new file.
 */
#include "wbannerwidget.h"

#include "activitylistrequest.h"
#include "bannerimagecache.h"
#include "remotedownload.h"
#include "sessionstate.h"
#include "systemconfig.h"
#include "webpageopener.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTimer>
#include <QUrl>

WBannerWidget::WBannerWidget(QWidget *parent)
    : QWidget(parent)
{
    // Registered by name so that the types can also travel through queued signal connections.
    qRegisterMetaType<strc_banner>("strc_banner");
    qRegisterMetaType<QList<strc_banner>>("QList<strc_banner>");
    connect(this, &WBannerWidget::sig_banner_list, this, &WBannerWidget::mergeBannerList);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void WBannerWidget::startLoad()
{
    // Address, language and token are read before the worker starts, so it works on copies and not
    // on the live session.
    const QString baseUrl = SystemConfig::instance()->getBaseUrl();
    const QString language = SessionState::languageCode();
    const QString token = SessionState::accessToken();
    const QString folder = BannerImageCache::folder();
    RemoteDownload::run(this, [banner = QPointer<WBannerWidget>(this), baseUrl, language, token, folder] {
        return loadActivityList(banner, baseUrl, language, token, folder);
    });
}

std::function<void()> WBannerWidget::loadActivityList(QPointer<WBannerWidget> banner, const QString &baseUrl,
                                                      const QString &languageCode, const QString &accessToken,
                                                      const QString &folder)
{
    QDir().mkpath(folder);
    QList<strc_banner> list;
    // An empty function means nothing is left to do: the list, the timer and the picture on show
    // stay as they are.
    if (!ActivityListRequest::fetch(baseUrl, languageCode, accessToken, &list))
        return {};
    // The cache file is named by the id alone, so id 7 gives "<folder>/7", without a suffix; the
    // image format is found from the content.
    for (strc_banner &entry : list)
        entry.localPath = folder + QLatin1Char('/') + QString::number(entry.id);
    return [banner, list] {
        if (!banner)
            return;
        for (const strc_banner &entry : list) {
            if (!QFile::exists(entry.localPath))
                banner->downloadImage(entry.activityImageUrl, entry.localPath, entry.id);
        }
        // Emitted without waiting for the downloads started above; an entry whose file is still
        // missing is listed and paints only the panel until it arrives.
        emit banner->sig_banner_list(list);
    };
}

void WBannerWidget::downloadImage(const QString &imageUrl, const QString &localPath, int id)
{
    if (imageUrl.isEmpty())
        return;
    const QUrl url(imageUrl, QUrl::TolerantMode);
    if (!url.isValid())
        return;
    RemoteDownload::run(this, [this, url, imageUrl, localPath, id]() -> std::function<void()> {
        if (!saveImage(url, imageUrl, localPath))
            return {};
        return [this, id] {
            // Dropping the held pixmap makes the next paint load the file just stored.
            m_pictures.remove(id);
            emit sig_imageSaved(id);
            update();
        };
    });
}

bool WBannerWidget::saveImage(const QUrl &url, const QString &urlText, const QString &localPath)
{
    return BannerImageCache::save(url, urlText, localPath);
}

void WBannerWidget::mergeBannerList(QList<strc_banner> list)
{
    for (const strc_banner &banner : list) {
        // A known id keeps its first entry and its place. The list therefore only grows and
        // m_currentIndex keeps naming the same activity across merges; an id repeated within one
        // reply is added once.
        const bool known = std::any_of(m_bannerList.cbegin(), m_bannerList.cend(),
                                       [&banner](const strc_banner &listed) { return listed.id == banner.id; });
        if (!known)
            m_bannerList.append(banner);
    }
    if (!m_rotationTimer) {
        m_rotationTimer = new QTimer(this);
        m_rotationTimer->setInterval(m_rotationInterval);
        connect(m_rotationTimer, &QTimer::timeout, this, &WBannerWidget::rotate);
    }
    // A timer already running is left alone, so a second merge does not delay the next change of
    // picture.
    if (!m_rotationTimer->isActive())
        m_rotationTimer->start();
    update();
}

bool WBannerWidget::isRotating() const
{
    return m_rotationTimer && m_rotationTimer->isActive();
}

void WBannerWidget::setRotationInterval(int ms)
{
    m_rotationInterval = ms;
    // Before the first merge there is no timer yet; the stored value is then used when it is made.
    if (m_rotationTimer)
        m_rotationTimer->setInterval(ms);
}

void WBannerWidget::rotate()
{
    // With three activities the index runs 0, 1, 2, 0; with an empty list it returns to 0 on every
    // tick.
    ++m_currentIndex;
    if (m_currentIndex >= m_bannerList.size())
        m_currentIndex = 0;
    update();
}

void WBannerWidget::mousePressEvent(QMouseEvent *event)
{
    // Index 0 is out of range while the list is empty, so a press then opens nothing.
    if (m_currentIndex < m_bannerList.size())
        WebPageOpener::openText(m_bannerList.at(m_currentIndex).activityWebUrl);
    event->accept();
}

void WBannerWidget::paintEvent(QPaintEvent *)
{
    // The style sheet's panel, as a plain QWidget subclass does not draw it.
    QStyleOption panel;
    panel.initFrom(this);
    QPainter background(this);
    style()->drawPrimitive(QStyle::PE_Widget, &panel, &background, this);
    background.end();
    if (m_currentIndex >= m_bannerList.size())
        return;
    const strc_banner &banner = m_bannerList.at(m_currentIndex);
    auto cached = m_pictures.find(banner.id);
    // Only a picture that loaded is kept in m_pictures, so a file that is missing now is not
    // remembered as a failure.
    if (cached == m_pictures.end()) {
        QPixmap picture(banner.localPath);
        if (picture.isNull())
            return; // not there yet: tried again at the next paint
        cached = m_pictures.insert(banner.id, picture);
    }
    // Expanding covers the whole widget and lets one side overhang instead of leaving empty bands.
    const QPixmap scaled = cached->scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    // Cuts the overhang equally from both sides: an 800x600 picture in a 400x200 widget is scaled
    // to 400x300, and the source starts at (0, 50).
    const QRect source((scaled.width() - width()) / 2, (scaled.height() - height()) / 2, width(), height());
    painter.drawPixmap(rect(), scaled, source);
}
