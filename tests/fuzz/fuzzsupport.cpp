#include "fuzzsupport.h"

#include "testenvironment.h"
#include "warningguard.h"

#include <QCoreApplication>
#include <QHash>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<std::size_t> g_kept { 0 };

// Hostile input makes Qt warn a lot (unreadable settings, dropped replies);
// none of that is a finding, and printing it would slow the run.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

void FuzzSupport::startApplication(int *argc, char ***argv)
{
    TestEnvironment::setUp();
    qInstallMessageHandler(quiet);
    WarningGuard::install();
    // Lives for the whole run; libFuzzer leaves through exit().
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
    Q_UNUSED(app)
}

QByteArray FuzzSupport::bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

void FuzzSupport::require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "HARNESS CHECK FAILED: %s\n", what);
    std::abort();
}

void FuzzSupport::checkWarnings()
{
    const QStringList violations = WarningGuard::violations();
    if (violations.isEmpty())
        return;
    std::fprintf(stderr, "FORBIDDEN WARNING: %s\n", qPrintable(violations.first()));
    std::abort();
}

std::size_t FuzzSupport::touch(const QString &text)
{
    return qHash(text);
}

std::size_t FuzzSupport::touch(const QByteArray &bytes)
{
    return qHash(bytes);
}

void FuzzSupport::keep(std::size_t value)
{
    g_kept.fetch_add(value, std::memory_order_relaxed);
}
