// vornelle-shots DIR [FEATURE...]: pictures of the program's windows in
// English and Chinese, into DIR/en and DIR/zh_Hans. The program's own
// controller, catalogues and fonts draw them, signed in against an
// in-process stand-in that answers with its canned data.
#include "shotsession.h"

#include "processend.h"
#include "resourceinit.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    initVornelleResources();
    if (argc < 2) {
        std::fprintf(stderr, "usage: vornelle-shots DIR [FEATURE...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    bool ok = true;
    {
        ShotSession session;
        if (!session.started()) {
            std::fprintf(stderr, "cannot start the stand-in service\n");
            return 1;
        }
        for (int code : { 0, 1 }) {
            const QString target = QDir(folder).filePath(ShotSession::languageFolder(code));
            ok &= session.run(code, only, [&target](QWidget *widget, const QString &feature, const QString &name) {
                const QString file = QDir(target).filePath(feature + QLatin1Char('-') + name + QStringLiteral(".png"));
                const bool saved = QDir().mkpath(target) && widget->grab().save(file);
                if (!saved)
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return saved;
            });
        }
    }
    // Ends as the program does, without the libraries' exit handlers.
    ProcessEnd::now(ok ? 0 : 1);
}
