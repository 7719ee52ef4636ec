/*
 * Runs the gallery as an interactive window or, with the screenshot option, as a batch job that
 * ends by itself. One GalleryWindow serves both languages in turn, so on each pass setLanguage has
 * to come before writeScreenshots. Failures are printed and turn the exit code to 1 without
 * stopping the loop.
 */
#include "gallerywindow.h"
#include "kitstyle.h"
#include "resourceinit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vornelle-gallery"));
    initVornelleResources();
    KitStyle::installFontFallback();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every widget of the Vornelle widget kit."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a PNG of each widget in both languages into <dir>/en "
                                                       "and <dir>/zh_Hans, then exit."),
                                        QStringLiteral("dir"));
    parser.addOption(screenshot);
    // Ends the program itself for the help option or an unknown one, so no gallery is built then.
    parser.process(app);

    GalleryWindow gallery;
    if (!parser.isSet(screenshot)) {
        gallery.show();
        return QApplication::exec();
    }

    const QString folder = parser.value(screenshot);
    bool ok = true;
    for (const QString &language : { QStringLiteral("en"), QStringLiteral("zh_Hans") }) {
        // Skips this language only: without the Chinese catalogue, the English pictures are still
        // written.
        if (!gallery.setLanguage(language)) {
            std::fprintf(stderr, "catalogue for %s not found beside the program\n", qPrintable(language));
            ok = false;
            continue;
        }
        const QString target = QDir(folder).filePath(language);
        if (!gallery.writeScreenshots(target)) {
            std::fprintf(stderr, "some pictures could not be written to %s\n", qPrintable(target));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
