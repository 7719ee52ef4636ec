// vornelle-standin: the stand-in service on its own, for running the program
// against it by hand or from scripts.
#include "standinserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <pthread.h>

int main(int argc, char *argv[])
{
    // The server's threads inherit this mask, so SIGINT and SIGTERM reach
    // only the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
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
    parser.addOptions({ portOption, portFileOption, tokenOption, quietOption });
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "vornelle-standin: invalid port \"%s\"\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    StandinServer server;
    server.setAnswerSummaries(true);
    for (const QString &token : parser.values(tokenOption))
        server.acceptToken(token);
    if (!parser.isSet(quietOption)) {
        auto logMutex = std::make_shared<std::mutex>();
        server.setTrafficLog([logMutex](const QString &line) {
            std::lock_guard<std::mutex> lock(*logMutex);
            std::fprintf(stderr, "%s\n", qPrintable(line));
        });
    }
    if (!server.start(quint16(port))) {
        std::fprintf(stderr, "vornelle-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }

    if (parser.isSet(portFileOption)) {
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
        std::fflush(stdout);
    });
    {
        std::lock_guard<std::mutex> lock(*printMutex);
        std::printf("Vornelle stand-in service listening on %s\n", qPrintable(server.baseUrl()));
        std::printf("Seeded account: %s / %s (also %s and %s %s)\n", StandinAccounts::kDemoUser,
                    StandinAccounts::kDemoPassword, StandinAccounts::kDemoMail, StandinAccounts::kDemoDialingCode,
                    StandinAccounts::kDemoMobile);
        std::fflush(stdout);
    }

    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    server.stop();
    return 0;
}
