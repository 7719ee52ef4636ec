// vornelle-standin: the stand-in service on its own, for running the program
// against it by hand or from scripts.
#include "standinroute.h"
#include "standinroutes.h"
#include "standinserver.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <pthread.h>

// Turns the command line into a configured StandinServer, starts it and then sleeps until SIGINT
// or SIGTERM. State folder, update route, tokens and traffic log are set before start(), while the
// port file and the greeting come after it because they need the port actually bound. The server
// answers on its own threads, so main never enters Qt's event loop. The exit code is 2 for a bad
// option value, 1 when the state folder, the listening or the port file fails, and 0 after a
// signal.
int main(int argc, char *argv[])
{
    // The server's threads inherit this mask, so SIGINT and SIGTERM reach
    // only the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The screen-translation answer writes its texts with QPainter, which
    // needs fonts and so a GUI application; the offscreen platform has them
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vornelle-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the Vornelle service."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("18080"));
    const QCommandLineOption portFileOption(
        QStringLiteral("port-file"), QStringLiteral("Write the chosen port to this file."), QStringLiteral("PATH"));
    const QCommandLineOption tokenOption(
        QStringLiteral("token"), QStringLiteral("Also accept this access token (repeatable)."), QStringLiteral("T"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not log traffic."));
    const QCommandLineOption stateOption(
        QStringLiteral("state-dir"),
        QStringLiteral("Keep what users make (history, chats, voices, points) in this folder across restarts."),
        QStringLiteral("DIR"));
    const QCommandLineOption updateOption(QStringLiteral("offer-update"),
                                          QStringLiteral("Offer a newer version, \"forced\" or \"optional\"."),
                                          QStringLiteral("KIND"));
    parser.addOptions({ portOption, portFileOption, tokenOption, quietOption, stateOption, updateOption });
    // Needs the application object; on --help or an unknown option it prints its text and ends the
    // process itself.
    parser.process(app);

    bool portOk = false;
    // Text and negative numbers fail the conversion, while 70000 converts and is caught by the
    // range check. 0 passes and asks for a free port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "vornelle-standin: invalid port \"%s\"\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    const QString update = parser.value(updateOption);
    // Tested only when the option was given, since an absent one reads as an empty string and
    // would be refused.
    if (parser.isSet(updateOption) && update != QLatin1String("forced") && update != QLatin1String("optional")) {
        std::fprintf(stderr, "vornelle-standin: --offer-update takes \"forced\" or \"optional\", not \"%s\"\n",
                     qPrintable(update));
        return 2;
    }

    StandinServer server;
    server.setAnswerSummaries(true);
    if (parser.isSet(stateOption)) {
        QString error;
        if (!server.setStateDir(parser.value(stateOption), &error)) {
            std::fprintf(stderr, "vornelle-standin: %s\n", qPrintable(error));
            return 1;
        }
    }
    if (parser.isSet(updateOption)) {
        const bool forced = update == QLatin1String("forced");
        // The handler runs long after this block has ended, so it takes forced by value. The links
        // are built per request from the address the client used, which keeps the installer
        // reachable whatever port was bound.
        server.route(QStringLiteral("/api/config/getGlobalConfig"), [forced](const StandinRequest &request) {
            const QString site = StandinRoute::origin(request);
            return standinUpdateOffer(site, QStringLiteral("1.0.10"), forced,
                                      site + QStringLiteral("/download/Pellatro-1.0.10.exe"));
        });
    }
    for (const QString &token : parser.values(tokenOption))
        server.acceptToken(token);
    if (!parser.isSet(quietOption)) {
        // Shared with the lambda, so the mutex outlives this block for as long as the log function
        // does. It keeps lines logged from different threads from mixing.
        auto logMutex = std::make_shared<std::mutex>();
        server.setTrafficLog([logMutex](const QString &line) {
            std::lock_guard<std::mutex> lock(*logMutex);
            std::fprintf(stderr, "%s\n", qPrintable(line));
        });
    }
    // The cast loses nothing, as the port was checked against 65535 above.
    if (!server.start(quint16(port))) {
        std::fprintf(stderr, "vornelle-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }

    if (parser.isSet(portFileOption)) {
        // QSaveFile writes to a temporary file and puts it in place on commit(), so a script
        // waiting for this path never reads half a number. With --port 0 this is how it learns the
        // port that was chosen.
        QSaveFile file(parser.value(portFileOption));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(server.port()) + '\n') < 0
            || !file.commit()) {
            std::fprintf(stderr, "vornelle-standin: cannot write %s\n", qPrintable(parser.value(portFileOption)));
            return 1;
        }
    }
    // The codes a real service would send by mail or SMS appear here.
    auto printMutex = std::make_shared<std::mutex>();
    server.accounts().setCodeLog([printMutex](const QString &line) {
        std::lock_guard<std::mutex> lock(*printMutex);
        std::printf("%s\n", qPrintable(line));
        // Output to a pipe is buffered in blocks; without the flush a script reading the codes
        // would wait for them.
        std::fflush(stdout);
    });
    {
        // The server is already answering, so a code could be printed at this moment; the lock
        // keeps it out of the greeting.
        std::lock_guard<std::mutex> lock(*printMutex);
        std::printf("Vornelle stand-in service listening on %s\n", qPrintable(server.baseUrl()));
        std::printf("Seeded account: %s / %s (also %s and %s %s)\n", StandinAccounts::kDemoUser,
                    StandinAccounts::kDemoPassword, StandinAccounts::kDemoMail, StandinAccounts::kDemoDialingCode,
                    StandinAccounts::kDemoMobile);
        std::fflush(stdout);
    }

    int signalNumber = 0;
    // A signal that arrived during start-up has stayed pending because of the mask set first, and
    // is taken here at once.
    sigwait(&stopSignals, &signalNumber);
    server.stop();
    return 0;
}
