// The reference for bench_startup: a frameless window of the login window's
// size, started with the program's high-DPI setting, in a binary of its own
// that links Qt Widgets and nothing of the program.

#include "startupprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QWidget window;
    StartupProbe probe([&window](QObject *watched) { return watched == &window; }, [] { QApplication::quit(); });
    if (argc > 1 && qstrcmp(argv[1], "--until-frame") == 0)
        probe.stopAtFrame();
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(800, 640);
    window.show();
    return QApplication::exec();
}
