#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every harness shares: one application object for the whole run, a
// private HOME and XDG folders, Qt's messages kept out of the fuzzer's
// output (the forbidden threading warnings still end the run), and a sink
// that reads every character of what a parser produced, so that a bad
// pointer or length inside a record is touched while the sanitizers watch.
namespace FuzzSupport {

// From LLVMFuzzerInitialize.
void startApplication(int *argc, char ***argv);

// The input as bytes, copied, with no spare capacity behind them.
QByteArray bytes(const uint8_t *data, size_t size);

// Aborts, so that libFuzzer keeps the input, when a check of the harness fails
// or a forbidden Qt warning appeared while the input ran.
void require(bool condition, const char *what);
void checkWarnings();

// Reads the whole value; the result only keeps the compiler from dropping it.
std::size_t touch(const QString &text);
std::size_t touch(const QByteArray &bytes);
inline std::size_t touch(int value)
{
    return std::size_t(value);
}
inline std::size_t touch(qint64 value)
{
    return std::size_t(value);
}
inline std::size_t touch(bool value)
{
    return value ? 1 : 0;
}
inline std::size_t touch(double value)
{
    return value == value ? 1 : 0;
}

template <typename... Values>
std::size_t touchAll(const Values &...values)
{
    return (touch(values) + ... + 0);
}

// Keeps a result alive past the optimiser.
void keep(std::size_t value);

} // namespace FuzzSupport

// The LLVMFuzzerInitialize of a harness that needs only the application.
#define VORNELLE_FUZZ_INITIALIZE()                                                                                     \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                                       \
    {                                                                                                                  \
        FuzzSupport::startApplication(argc, argv);                                                                     \
        return 0;                                                                                                      \
    }
