// A hostile "system.ini": whatever the file holds, every getter answers, and a
// change saved over it reads back from the file.

#include "fuzzinputs.h"
#include "fuzzsupport.h"
#include "systemconfig.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace FuzzSupport;

namespace {

// Writes each input over the same system.ini, next to a key file made once at start-up. A first
// SystemConfig opens the file, answers its getters, takes four new values and syncs; a second one
// then opens the same path and has to return those four. The first store is destroyed before the
// second is created, so the values cannot come from the first object's members.
std::unique_ptr<QTemporaryDir> g_folder;
QString g_path;
// Raised once per input before use, so the first file is given second 1 and no time is handed out
// twice in a run.
qint64 g_run = 0;

std::size_t touchColor(const QColor &color)
{
    return std::size_t(color.rgba());
}

std::size_t readEverything(const SystemConfig &config)
{
    // The colours need touchColor() because touch() has no overload for QColor.
    return touchAll(config.getFontSize(), config.getFontCustom(), config.getLanguage(), config.getSettingHost(),
                    config.getRobotBot(), config.getSoundBot(), config.getUserName(), config.getPassword(),
                    config.getRememberPassword(), config.getRobotModel(), config.getSpeechBk(), config.getSpeechOg(),
                    config.getTransBk(), config.getTransOg(), config.getTransSD(), config.getTransTT(),
                    config.getTransTl(), config.getBaseUrl())
        + touchColor(config.getSpeechBkColor()) + touchColor(config.getTransTlColor())
        + touchColor(config.getTransOgColor());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    g_folder = std::make_unique<QTemporaryDir>();
    g_path = g_folder->filePath(QStringLiteral("system.ini"));
    QFile key(g_folder->filePath(QStringLiteral(".secret.key")));
    // The array holds 33 bytes with its closing zero; only the 32 key bytes are written.
    require(key.open(QIODevice::WriteOnly) && key.write(FuzzInputs::kSecretKey, 32) == 32, "key file written");
    key.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = g_path;
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes(data, size)) == qint64(size),
                "input written");
        // A time stamp of its own: Qt keeps parsed settings files by name and
        // rereads one only when its size or time stamp changed.
        file.setFileTime(QDateTime::fromSecsSinceEpoch(++g_run, Qt::UTC), QFileDevice::FileModificationTime);
    }

    {
        SystemConfig config;
        require(config.init(path), "store opens");
        keep(readEverything(config));

        // These four values are compared literally after reopening, so a change here needs the
        // same change there. The name and password hold non-ASCII letters, which also tests the
        // text encoding on the way out and back.
        config.setFontSize(31);
        config.setUserName(QStringLiteral("用户 fuzz"));
        config.setPassword(QStringLiteral("pässword"));
        config.setTransTl(4);
        // Without this, nothing here would ask for the changes to be written before the second
        // store opens.
        config.sync();
        keep(readEverything(config));
    }
    {
        SystemConfig again;
        require(again.init(path), "store opens again");
        require(again.getFontSize() == 31, "font size reads back");
        require(again.getUserName() == QStringLiteral("用户 fuzz"), "user name reads back");
        require(again.getPassword() == QStringLiteral("pässword"), "password reads back");
        require(again.getTransTl() == 4, "subtitle colour reads back");
        keep(readEverything(again));
    }
    checkWarnings();
    return 0;
}
