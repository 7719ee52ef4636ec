// The account centre's own paths: the activity list and the pictures the
// service hands out by URL (activity banners, QR codes, icons), served from
// the stand-in's own port so that every URL it gives points at itself.

#include "standinroute.h"
#include "standinroutes.h"
#include "standinserver.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

namespace {

using StandinRoute::origin;

// Encodes the image into memory. The buffer writes directly into bytes, so bytes has to outlive it
// and is declared first.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A wide picture: a diagonal blend between two colours with soft bands.
QByteArray bannerPicture(QColor from, QColor to)
{
    QImage image(656, 131, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // The cast to QRgb holds because Format_RGB32 stores one 32-bit value per pixel; another
        // format would need another way of writing the line.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Runs from 0 at the top left to just under 1 at the bottom right: (655 + 2 * 130) /
            // (656 + 2 * 131) = 915 / 918. Rows count double, which tilts the blend.
            const double t = (x + y * 2.0) / (image.width() + image.height() * 2.0);
            // Bands are 40 pixels wide and 200 apart, at x - y = 200 to 239, 400 to 439 and so on.
            // Integer division rounds towards zero, so the one through the top left corner covers
            // -39 to 39 and is nearly twice as wide.
            const bool band = ((x - y) / 40) % 5 == 0;
            const double light = band ? 0.18 : 0.0;
            auto channel = [&](int a, int b) { return int((a + (b - a) * t) * (1 - light) + 255 * light); };
            line[x] = qRgb(channel(from.red(), to.red()), channel(from.green(), to.green()),
                           channel(from.blue(), to.blue()));
        }
    }
    return png(image);
}

// A code-like square of modules with three finder marks; seed varies the pattern.
QByteArray qrPicture(int modules, int scale, quint32 seed)
{
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Returns 1 for a dark module of a finder mark, 0 for a light one and -1 outside the marks.
    // The bottom right corner has no mark.
    auto finder = [modules](int x, int y) {
        auto in = [](int v, int o) { return v >= o && v < o + 7; };
        for (int ox : { 0, modules - 7 })
            for (int oy : { 0, modules - 7 }) {
                if (ox == modules - 7 && oy == modules - 7)
                    continue;
                if (in(x, ox) && in(y, oy)) {
                    // dx and dy are distances to the nearest edge of the 7 by 7 mark. Their
                    // minimum numbers the rings: 0 is the dark frame, 1 the light gap, 2 and 3 the
                    // dark 3 by 3 centre.
                    const int dx = qMin(x - ox, ox + 6 - x);
                    const int dy = qMin(y - oy, oy + 6 - y);
                    return std::min(dx, dy) != 1 ? 1 : 0;
                }
            }
        return -1;
    };
    quint32 state = seed;
    for (int my = 0; my < modules; ++my)
        for (int mx = 0; mx < modules; ++mx) {
            // The state advances for marked modules too, so a module's value depends only on the
            // seed and its position. The test below takes bit 24, because the lowest bits of such
            // a generator repeat after a few steps.
            state = state * 1664525u + 1013904223u;
            const int mark = finder(mx, my);
            const bool dark = mark >= 0 ? mark == 1 : (state >> 24) % 2 == 0;
            if (!dark)
                continue;
            for (int y = 0; y < scale; ++y)
                for (int x = 0; x < scale; ++x)
                    image.setPixel(mx * scale + x, my * scale + y, qRgb(0x1b, 0x1b, 0x2e));
        }
    return png(image);
}

// A round icon on the brand blend.
QByteArray iconPicture(QColor colour)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // 23.5 is the middle of pixels 0 to 47, which keeps the disc symmetric. With radius 22
            // the middle rows are filled from x = 2 to 45.
            const double dx = x - 23.5, dy = y - 23.5;
            const bool inside = dx * dx + dy * dy <= 22 * 22;
            image.setPixel(x, y, inside ? colour.rgba() : qRgba(0, 0, 0, 0));
        }
    return png(image);
}

StandinReply picture(const QByteArray &bytes)
{
    return StandinReply::raw(bytes, 200, "image/png");
}

} // namespace

void registerAccountCentreRoutes(StandinServer &server)
{
    // The pictures are drawn once here, and the handlers capture the bytes by value, so they stay
    // valid after this function returns.
    const QByteArray banner1 = bannerPicture(QColor(0, 102, 255), QColor(189, 0, 255));
    const QByteArray banner2 = bannerPicture(QColor(0, 180, 160), QColor(0, 102, 255));
    const QByteArray contactQr = qrPicture(29, 6, 7u);
    const QByteArray officialQr = qrPicture(33, 8, 11u);
    server.route(QStringLiteral("/api/config/activityList"), [](const StandinRequest &request) {
        const QString site = origin(request);
        QJsonArray activities;
        // These ids become the banner file names, so each needs an "/images/banner-N.png" route
        // below.
        for (int id : { 1, 2 })
            activities.append(QJsonObject {
                { QStringLiteral("id"), id },
                { QStringLiteral("activityImageUrl"), site + QStringLiteral("/images/banner-%1.png").arg(id) },
                { QStringLiteral("activityWebUrl"), site + QStringLiteral("/web/activity/%1").arg(id) } });
        return StandinReply::json(activities);
    });
    server.route(QStringLiteral("/images/banner-1.png"),
                 [banner1](const StandinRequest &) { return picture(banner1); });
    server.route(QStringLiteral("/images/banner-2.png"),
                 [banner2](const StandinRequest &) { return picture(banner2); });
    // The global configuration names "/web/assist" as the contact QR picture.
    server.route(QStringLiteral("/web/assist"), [contactQr](const StandinRequest &) { return picture(contactQr); });
    server.route(QStringLiteral("/images/contact-qr.png"),
                 [contactQr](const StandinRequest &) { return picture(contactQr); });
    server.route(QStringLiteral("/static/official-account-qr.png"),
                 [officialQr](const StandinRequest &) { return picture(officialQr); });
    const QColor icons[] = { QColor(0, 102, 255), QColor(189, 0, 255), QColor(0, 180, 160), QColor(255, 153, 0) };
    // The bound must match the length of icons; the paths count from 1, icon-1 to icon-4.
    for (int i = 0; i < 4; ++i) {
        const QByteArray icon = iconPicture(icons[i]);
        server.route(QStringLiteral("/images/icon-%1.png").arg(i + 1),
                     [icon](const StandinRequest &) { return picture(icon); });
    }
}
