// Screen-text translation: the two OCR language lists and the translation of
// a picture. The translation really reads the PNG it gets and answers a
// picture of the same size in which each recognised block is covered by a
// white label with a blue border, as the service writes its translation
// over the text; the blocks of "messageList" are those labels, so a client
// can be checked for where and how large it draws the answer.
//
// Refusals: an empty image 10070, one that does not decode 10071. Points
// used up (30001) and other failures come from scriptReply.

#include "standinroute.h"
#include "standinroutes.h"

#include "standinserver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRect>

#include <iterator>

namespace {

struct OcrLanguage
{
    const char *zh;
    const char *en;
    const char *code;
};

const OcrLanguage kSourceLanguages[] = {
    { "中文", "Chinese", "zh" }, { "英语", "English", "en" }, { "日语", "Japanese", "ja" },
    { "韩语", "Korean", "ko" },  { "法语", "French", "fr" },  { "德语", "German", "de" },
};

const OcrLanguage kTargetLanguages[] = {
    { "英语", "English", "en" },     { "法语", "French", "fr" },  { "中文", "Chinese", "zh" },
    { "日语", "Japanese", "ja" },    { "韩语", "Korean", "ko" },  { "德语", "German", "de" },
    { "西班牙语", "Spanish", "es" }, { "俄语", "Russian", "ru" },
};

template <size_t N>
QJsonArray languageList(const OcrLanguage (&rows)[N], bool chinese)
{
    QJsonArray list;
    for (const OcrLanguage &row : rows)
        list.append(QJsonObject { { "name", QString::fromUtf8(chinese ? row.zh : row.en) },
                                  { "nameEn", QString::fromUtf8(row.en) },
                                  { "language", QString::fromUtf8(row.code) } });
    return list;
}

// Two text blocks in every picture, however small: the upper at a tenth of
// the size, the lower at the middle, each 8/10 wide and 3/10 high.
QList<QRect> blocksOf(const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    const int bw = qMax(1, w * 8 / 10);
    const int bh = qMax(1, h * 3 / 10);
    return { QRect(w / 10, h / 10, bw, bh), QRect(w / 10, h / 2, bw, bh) };
}

// The translation is written into each label where fonts can be had (a GUI
// application: the programs, the tests, and the standalone stand-in on the
// offscreen platform); under a bare core application the labels stay blank.
// The text keeps to the label's middle half, clear of its bottom rows.
QByteArray labelled(const QImage &source, const QList<QRect> &blocks, const QStringList &texts)
{
    QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    const bool fonts = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    {
        QPainter painter(&picture);
        for (int i = 0; i < blocks.size(); ++i) {
            const QRect block = blocks[i];
            painter.fillRect(block, Qt::white);
            if (block.width() > 2 && block.height() > 2) {
                painter.setPen(QColor(0, 102, 255));
                painter.drawRect(block.adjusted(0, 0, -1, -1));
            }
            if (fonts && block.height() >= 16 && block.width() >= 40) {
                QFont font;
                font.setPixelSize(qMin(28, block.height() / 2));
                painter.setFont(font);
                painter.setPen(QColor(20, 20, 20));
                const QRect line(block.left() + 8, block.top() + block.height() / 4, block.width() - 16,
                                 block.height() / 2);
                painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                                 painter.fontMetrics().elidedText(texts.value(i), Qt::ElideRight, line.width()));
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", 80);
    return png;
}

} // namespace

void registerOcrRoutes(StandinServer &server)
{
    server.route(QStringLiteral("/api/config/ocr/getSupportLanguage"), [](const StandinRequest &request) {
        const int type = QJsonDocument::fromJson(request.body).object().value(QLatin1String("languageType")).toInt();
        const bool chinese = StandinRoute::chinese(request);
        if (type == 11)
            return StandinReply::json(languageList(kSourceLanguages, chinese), 200, QStringLiteral("success"));
        if (type == 12)
            return StandinReply::json(languageList(kTargetLanguages, chinese), 200, QStringLiteral("success"));
        return StandinReply::failure(400, QStringLiteral("Unknown language type"));
    });

    server.route(QStringLiteral("/business/ocr/translate"), [](const StandinRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        const QByteArray base64 = body.value(QLatin1String("imageBase64")).toString().toLatin1();
        if (base64.isEmpty())
            return StandinReply::failure(10070, QStringLiteral("No image"));
        const QImage image = QImage::fromData(QByteArray::fromBase64(base64), "PNG");
        if (image.isNull())
            return StandinReply::failure(10071, QStringLiteral("The picture cannot be read"));

        const QString dst = body.value(QLatin1String("dstLanguage")).toString();
        const QString lines[2][2] = { { QStringLiteral("你好，世界"), QStringLiteral("[%1] Hello, world").arg(dst) },
                                      { QStringLiteral("欢迎使用"), QStringLiteral("[%1] Welcome").arg(dst) } };
        const QList<QRect> blocks = blocksOf(image.size());
        QJsonArray messages;
        for (int i = 0; i < 2; ++i)
            messages.append(QJsonObject { { "src", lines[i][0] },
                                          { "dst", lines[i][1] },
                                          { "left", blocks[i].left() },
                                          { "top", blocks[i].top() },
                                          { "width", blocks[i].width() },
                                          { "height", blocks[i].height() } });
        return StandinReply::json(
            QJsonObject { { "srcAll", lines[0][0] + QLatin1Char('\n') + lines[1][0] },
                          { "dstAll", lines[0][1] + QLatin1Char('\n') + lines[1][1] },
                          { "imageBase64",
                            QString::fromLatin1(labelled(image, blocks, { lines[0][1], lines[1][1] }).toBase64()) },
                          { "messageList", messages } },
            200, QStringLiteral("success"));
    });
}
