/*
 * Checks KitStyle against live Qt objects: a style sheet rule on the sel property has to recolour
 * a button as setSelected flips it, the kit font has to resolve to a CJK face that Chinese text in
 * the default font uses as well, and a list of images has to load from the resources. Both font
 * tests call installFontFallback before they resolve a font, so neither depends on the other
 * having run first.
 */
#include "kitstyle.h"
#include "testmain.h"

#include <QFontInfo>
#include <QPixmap>
#include <QPushButton>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

class TestKitStyle : public QObject
{
    Q_OBJECT

private slots:
    void styleFollowsTheSelProperty()
    {
        QPushButton button;
        button.setStyleSheet(QStringLiteral("QPushButton[sel=\"true\"]{color:#ff0000;}"
                                            "QPushButton[sel=\"false\"]{color:#0000ff;}"));
        KitStyle::setSelected(&button, true);
        QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(0xff, 0, 0));
        // Without the re-polish the style sheet would keep the old colour.
        KitStyle::setSelected(&button, false);
        QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(0, 0, 0xff));
    }

    void fontFamilyResolvesToACjkFont()
    {
        KitStyle::installFontFallback();
        // QFontInfo reports the family that was really matched; the QFont would only echo the
        // requested name.
        const QFontInfo info(QFont(KitStyle::fontFamily()));
        QVERIFY2(info.family().contains(QLatin1String("CJK")), qPrintable(info.family()));
    }

    // Chinese text in the default font takes its glyphs from the face the kit
    // font resolves to, not from another face of the same collection.
    void chineseInTheDefaultFontUsesTheKitFace()
    {
        KitStyle::installFontFallback();
        const auto faceOfChinese = [](const QFont &font) {
            QTextLayout layout(QStringLiteral("中文字幕"), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // Only the first run is looked at. A layout without glyphs gives an empty name, which
            // fails the CJK check below instead of calling first() on an empty list.
            return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
        };
        const QString kit = faceOfChinese(QFont(KitStyle::fontFamily()));
        QVERIFY2(kit.contains(QLatin1String("CJK"), Qt::CaseInsensitive), qPrintable(kit));
        QCOMPARE(faceOfChinese(QGuiApplication::font()).toLower(), kit.toLower());
    }

    void kitImagesAreCompiledIn_data()
    {
        QTest::addColumn<QString>("path");
        // Each path serves as the row name and, behind the prefix, as the resource:
        // "Setting/close.png" is loaded from ":/Kestrin/icon/Setting/close.png".
        for (const char *path :
             { "Setting/close.png", "Setting/pre.png", "Setting/next.png", "Speech/down.png", "Setting/chatbot/eye.png",
               "Setting/del.png", "Setting/chatbot/history.png", "Setting/line.png", "Setting/right.png",
               "Setting/chatbot/frame_lib_icon.png", "Setting/charge/frame_audio.png", "Setting/charge/frame_chat.png",
               "Setting/charge/frame_screen.png" })
            QTest::newRow(path) << QStringLiteral(":/Kestrin/icon/") + QLatin1String(path);
    }

    void kitImagesAreCompiledIn()
    {
        QFETCH(QString, path);
        QVERIFY(!QPixmap(path).isNull());
    }
};

VORNELLE_TEST_MAIN_GUI(TestKitStyle)
#include "tst_kitstyle.moc"
