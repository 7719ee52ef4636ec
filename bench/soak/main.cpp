// Soak run: an hour (or --minutes) of interpretation streaming, chat and push
// messages against the stand-in, with connections cut at random every few
// minutes. scripts/soak.sh starts it with what it needs; see SoakDriver for
// what it reports.
//
//   vornelle-soak [--minutes M] [--drop-min S] [--drop-max S]
//                 [--restart-min S] [--restart-max S] [--warmup S] [--seed N]

#include "soakdriver.h"
#include "soakservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// One executable plays two roles. Started plainly it is the driver, which starts the same
// executable again with --serve; that child runs the service and never reaches the soak options.
int main(int argc, char *argv[])
{
    // Installed before the application object exists, so that warnings raised while it is built
    // are counted too.
    SoakDriver::installWarningCounter();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minutes(QStringLiteral("minutes"), QStringLiteral("Length of the run."),
                                     QStringLiteral("M"), QStringLiteral("60"));
    const QCommandLineOption dropMin(QStringLiteral("drop-min"), QStringLiteral("Shortest time between cuts."),
                                     QStringLiteral("S"), QStringLiteral("120"));
    const QCommandLineOption dropMax(QStringLiteral("drop-max"), QStringLiteral("Longest time between cuts."),
                                     QStringLiteral("S"), QStringLiteral("300"));
    const QCommandLineOption restartMin(QStringLiteral("restart-min"),
                                        QStringLiteral("Shortest time between clean restarts of the speech stream."),
                                        QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption restartMax(QStringLiteral("restart-max"),
                                        QStringLiteral("Longest time between clean restarts."), QStringLiteral("S"),
                                        QStringLiteral("180"));
    const QCommandLineOption warmup(QStringLiteral("warmup"), QStringLiteral("Seconds before memory counts."),
                                    QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the random cuts."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    // The service side, started by the driver in a process of its own.
    QCommandLineOption serve(QStringLiteral("serve"));
    QCommandLineOption portFile(QStringLiteral("port-file"), QString(), QStringLiteral("FILE"));
    // Both roles read this one. The driver takes it into its options and hands it on to the
    // child's command line, so setting it on a normal run changes the pace of the child.
    QCommandLineOption pushMs(QStringLiteral("push-ms"), QString(), QStringLiteral("MS"), QStringLiteral("10000"));
    serve.setFlags(QCommandLineOption::HiddenFromHelp);
    portFile.setFlags(QCommandLineOption::HiddenFromHelp);
    pushMs.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({ minutes, dropMin, dropMax, restartMin, restartMax, warmup, seed, serve, portFile, pushMs });
    // Ends the process by itself after --help or on an unknown option, so the code below sees only
    // arguments that parsed.
    parser.process(app);

    // Has to come before the duration checks and the driver: a child that went on would start a
    // service of its own.
    if (parser.isSet(serve)) {
        SoakService service;
        return service.run(parser.value(portFile), parser.value(pushMs).toInt());
    }

    SoakOptions options;
    // Read as a fraction, so --minutes 0.5 runs for 30 seconds. Text that is no number becomes 0
    // and is refused by the check below.
    options.minutes = parser.value(minutes).toDouble();
    options.dropMinSeconds = parser.value(dropMin).toInt();
    // The upper bound is lifted to the lower one where needed, so the random range is never empty.
    // With --drop-min 400 and the default maximum of 300, cuts come exactly 400 seconds apart.
    options.dropMaxSeconds = qMax(options.dropMinSeconds, parser.value(dropMax).toInt());
    options.restartMinSeconds = parser.value(restartMin).toInt();
    options.restartMaxSeconds = qMax(options.restartMinSeconds, parser.value(restartMax).toInt());
    options.warmupSeconds = parser.value(warmup).toInt();
    options.seed = parser.value(seed).toUInt();
    options.pushMs = parser.value(pushMs).toInt();
    // Checking the lower bounds is enough, since each upper bound was made at least as large
    // above.
    if (options.minutes <= 0 || options.dropMinSeconds <= 0 || options.restartMinSeconds <= 0) {
        std::fprintf(stderr, "soak: durations must be positive\n");
        return 2;
    }
    SoakDriver driver(options);
    // The exit code is 0 when both targets are met, 1 when one is missed and 2 when the service or
    // the sign-in failed; bad durations also give 2.
    return driver.run();
}
