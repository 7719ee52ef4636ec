/*
 * Redirects the home and XDG variables of the process into one temporary folder tree, and lists
 * the files of a tree. setUp() creates the folders and registers their removal; root() and
 * configFolder() only derive paths from that folder, so setUp() has to run first.
 */
#include "testenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

namespace {

QTemporaryDir *g_root = nullptr;

void makeFolder(const QString &path, const char *variable, bool privateMode = false)
{
    QDir().mkpath(path);
    // A runtime folder must be open to its owner only, which mkpath() does not ensure.
    if (privateMode)
        ::chmod(QFile::encodeName(path).constData(), 0700);
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

void TestEnvironment::setUp()
{
    if (g_root)
        return;
    g_root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vornelle-test-XXXXXX"));
    g_root->setAutoRemove(qEnvironmentVariableIsEmpty("VORNELLE_KEEP_TEST_HOME"));
    const QString base = g_root->path();
    makeFolder(base + QStringLiteral("/home"), "HOME");
    makeFolder(base + QStringLiteral("/config"), "XDG_CONFIG_HOME");
    makeFolder(base + QStringLiteral("/data"), "XDG_DATA_HOME");
    makeFolder(base + QStringLiteral("/cache"), "XDG_CACHE_HOME");
    makeFolder(base + QStringLiteral("/runtime"), "XDG_RUNTIME_DIR", true);
    // Test mains end through std::quick_exit, a child of a test may exit().
    const auto removeRoot = [] {
        delete g_root;
        g_root = nullptr;
    };
    // A normal exit and a quick exit run separate lists of handlers, so the removal is registered
    // with both.
    std::atexit(removeRoot);
    std::at_quick_exit(removeRoot);
}

QString TestEnvironment::root()
{
    return g_root ? g_root->path() : QString();
}

QString TestEnvironment::configFolder()
{
    return root() + QStringLiteral("/config/Vornelle");
}

QStringList TestEnvironment::filesBelow(const QString &root)
{
    QStringList found;
    for (const QFileInfo &info : QDir(root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            // A file "a" in the folder "b" comes back as "a" and becomes "b/a" here; an empty
            // folder adds nothing.
            for (const QString &inner : filesBelow(info.absoluteFilePath()))
                found << info.fileName() + QLatin1Char('/') + inner;
        } else {
            found << info.fileName();
        }
    }
    return found;
}
