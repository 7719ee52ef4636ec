/*
 * Exercises SystemConfig over real ini files: the getters' answers before and after init(), the
 * reading of stored text, persistence into a second object, and the colours, base URL, password
 * and package derived from the settings. A test typically clears its file in the shared temporary
 * directory, opens a SystemConfig on it and compares getters; where the stored form matters, plain
 * QSettings or QFile works on the same path. A QSettings helper sits in its own block, because its
 * destructor writes pending values out and that must happen before the next object opens the file.
 */
#include "aidebug.h"
#include "systemconfig.h"
#include "testmain.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using IntGetter = std::function<int(const SystemConfig &)>;

// One int setting with its two expected answers: fallback is what an open file without the key
// gives, beforeOpen what the getter returns without a successful init().
struct IntKey
{
    const char *key;
    IntGetter get;
    int fallback;
    int beforeOpen;
};

// The two numbers differ for four entries: Robot/model gives 1 open and 0 closed, TransOg 5 and 1,
// TransSD 2 and 1, TransTl 6 and 3. A changed default has to be updated in the matching column
// alone.
QList<IntKey> intKeys()
{
    return {
        { "Font/size", [](const SystemConfig &c) { return c.getFontSize(); }, 12, 12 },
        { "Font/custom", [](const SystemConfig &c) { return c.getFontCustom(); }, 0, 0 },
        { "Setting/language", [](const SystemConfig &c) { return c.getLanguage(); }, 1, 1 },
        { "Robot/model", [](const SystemConfig &c) { return c.getRobotModel(); }, 1, 0 },
        { "Color/SpeechBk", [](const SystemConfig &c) { return c.getSpeechBk(); }, 1, 1 },
        { "Color/SpeechOg", [](const SystemConfig &c) { return c.getSpeechOg(); }, 1, 1 },
        { "Color/TransBk", [](const SystemConfig &c) { return c.getTransBk(); }, 1, 1 },
        { "Color/TransOg", [](const SystemConfig &c) { return c.getTransOg(); }, 5, 1 },
        { "Color/TransSD", [](const SystemConfig &c) { return c.getTransSD(); }, 2, 1 },
        { "Color/TransTT", [](const SystemConfig &c) { return c.getTransTT(); }, 1, 1 },
        { "Color/TransTl", [](const SystemConfig &c) { return c.getTransTl(); }, 6, 3 },
    };
}

} // namespace

class TestSystemConfig : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole class and removed with its contents when the test object goes. Files
    // stay until then, so a name used by several rows must be cleared before each init().
    QTemporaryDir m_dir;
    QString iniPath(const QString &name = QStringLiteral("system.ini")) const { return m_dir.filePath(name); }

private slots:
    void intKeysDefaultAndBeforeOpen_data()
    {
        QTest::addColumn<int>("index");
        const QList<IntKey> keys = intKeys();
        for (int i = 0; i < keys.size(); ++i)
            QTest::newRow(keys.at(i).key) << i;
    }

    void intKeysDefaultAndBeforeOpen()
    {
        QFETCH(int, index);
        const IntKey key = intKeys().at(index);
        SystemConfig closed;
        QCOMPARE(key.get(closed), key.beforeOpen);

        SystemConfig open;
        QFile::remove(iniPath());
        QVERIFY(open.init(iniPath()));
        QCOMPARE(key.get(open), key.fallback);
    }

    void otherKeysDefaultAndBeforeOpen()
    {
        SystemConfig closed;
        QCOMPARE(closed.getRobotBot(), true);
        QCOMPARE(closed.getSoundBot(), true);
        QCOMPARE(closed.getRememberPassword(), false);
        QCOMPARE(closed.getUserName(), QString());
        QCOMPARE(closed.getPassword(), QString());
        QCOMPARE(closed.getSettingHost(), SystemConfig::defaultHost());
        QCOMPARE(closed.getOutputDeviceName(), QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)"));
        QCOMPARE(closed.getInputDeviceName(), QString());
        QCOMPARE(closed.getLocalVersion(), QStringLiteral("1.0.9"));

        // Setters do nothing before the file is open.
        closed.setFontSize(30);
        // 12 is the closed answer listed in intKeys(), so the 30 was dropped and not held in
        // memory.
        QCOMPARE(closed.getFontSize(), 12);

        SystemConfig open;
        QFile::remove(iniPath());
        QVERIFY(open.init(iniPath()));
        QCOMPARE(open.getRobotBot(), true);
        QCOMPARE(open.getSoundBot(), true);
        QCOMPARE(open.getRememberPassword(), false);
        QCOMPARE(open.getSettingHost(), SystemConfig::defaultHost());
    }

    void storedValuesConvert_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("asBool");
        // The int column wants a decimal number and gives 0 for other text, not the key's default
        // of 12. The bool column is false for empty text, 0 and false in small or capital letters,
        // and true for the other rows, so "big" reads as 0 and true.
        QTest::newRow("number") << "24" << 24 << true;
        QTest::newRow("zero") << "0" << 0 << false;
        QTest::newRow("negative") << "-3" << -3 << true;
        QTest::newRow("not a number") << "big" << 0 << true;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("false") << "false" << 0 << false;
        QTest::newRow("FALSE") << "FALSE" << 0 << false;
        QTest::newRow("true") << "true" << 0 << true;
        QTest::newRow("hex is not decimal") << "0x10" << 0 << true;
    }

    void storedValuesConvert()
    {
        QFETCH(QString, stored);
        QFETCH(int, asInt);
        QFETCH(bool, asBool);
        const QString path = iniPath(QStringLiteral("convert.ini"));
        QFile::remove(path);
        {
            QSettings raw(path, QSettings::IniFormat);
            raw.setValue(QStringLiteral("Font/size"), stored);
            raw.setValue(QStringLiteral("Setting/robotBot"), stored);
        }
        SystemConfig config;
        QVERIFY(config.init(path));
        QCOMPARE(config.getFontSize(), asInt);
        QCOMPARE(config.getRobotBot(), asBool);
    }

    void settersPersistAcrossStores()
    {
        const QString path = iniPath(QStringLiteral("persist.ini"));
        QFile::remove(path);
        {
            // No sync() is called: the end of this block must be enough to write the values out.
            SystemConfig config;
            QVERIFY(config.init(path));
            // The numbers and the flag differ from the defaults 12, 1, true and 6, so a lost write
            // can't pass unseen.
            config.setFontSize(18);
            config.setLanguage(0);
            config.setRobotBot(false);
            config.setUserName(QStringLiteral("张三"));
            config.setTransTl(4);
        }
        SystemConfig reread;
        QVERIFY(reread.init(path));
        QCOMPARE(reread.getFontSize(), 18);
        QCOMPARE(reread.getLanguage(), 0);
        QCOMPARE(reread.getRobotBot(), false);
        QCOMPARE(reread.getUserName(), QStringLiteral("张三"));
        QCOMPARE(reread.getTransTl(), 4);
    }

    void secondInitKeepsFirstFile()
    {
        const QString first = iniPath(QStringLiteral("first.ini"));
        const QString second = iniPath(QStringLiteral("second.ini"));
        QFile::remove(first);
        QFile::remove(second);
        SystemConfig config;
        QVERIFY(config.init(first));
        // A second init() is turned down and changes nothing: the write that follows must create
        // the first file and not the second.
        QVERIFY(!config.init(second));
        config.setFontSize(20);
        // Forces the write, so that the check for the file on disk doesn't depend on when
        // QSettings saves by itself.
        config.sync();
        QVERIFY(QFile::exists(first));
        QVERIFY(!QFile::exists(second));
    }

    void subtitleColours_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1 is dark") << 1 << QColor(19, 19, 19);
        QTest::newRow("2") << 2 << QColor(155, 155, 155);
        QTest::newRow("3") << 3 << QColor(0, 215, 244);
        QTest::newRow("4") << 4 << QColor(0, 169, 255);
        QTest::newRow("5") << 5 << QColor(107, 251, 206);
        QTest::newRow("6") << 6 << QColor(241, 220, 164);
        QTest::newRow("7") << 7 << QColor(241, 133, 223);
        // Codes outside 1 to 7, tested here by 0 and 8, fall back to the colour of code 1.
        QTest::newRow("0") << 0 << QColor(19, 19, 19);
        QTest::newRow("8") << 8 << QColor(19, 19, 19);
    }

    void subtitleColours()
    {
        QFETCH(int, code);
        QFETCH(QColor, colour);
        const QString path = iniPath(QStringLiteral("colours.ini"));
        QFile::remove(path);
        SystemConfig config;
        QVERIFY(config.init(path));
        config.setTransTl(code);
        config.setTransOg(code);
        QCOMPARE(config.getTransTlColor(), colour);
        QCOMPARE(config.getTransOgColor(), colour);
    }

    void colourDefaultsAndSpeechBackground()
    {
        SystemConfig closed;
        // Before init() the colours follow the closed codes: 3 for TransTl gives 0, 215, 244 and 1
        // for TransOg gives the dark 19, 19, 19.
        QCOMPARE(closed.getTransTlColor(), QColor(0, 215, 244));
        QCOMPARE(closed.getTransOgColor(), QColor(19, 19, 19));
        QCOMPARE(closed.getSpeechBkColor(), QColor(19, 19, 19, 204));

        const QString path = iniPath(QStringLiteral("speech.ini"));
        QFile::remove(path);
        SystemConfig config;
        QVERIFY(config.init(path));
        QCOMPARE(config.getTransTlColor(), QColor(241, 220, 164)); // default code 6
        QCOMPARE(config.getTransOgColor(), QColor(107, 251, 206)); // default code 5
        // Of the values tried, only 2 selects the lighter background. 3 has its own subtitle
        // colour, yet here it stays dark, so this mapping isn't the subtitle one. Alpha is 204 of
        // 255, or 80 percent, in either case.
        for (int value : { 0, 1, 3 }) {
            config.setSpeechBk(value);
            QCOMPARE(config.getSpeechBkColor(), QColor(19, 19, 19, 204));
        }
        config.setSpeechBk(2);
        QCOMPARE(config.getSpeechBkColor(), QColor(155, 155, 155, 204));
    }

    void baseUrlBeforeOpen()
    {
        SystemConfig closed;
        closed.setCustomHost(QStringLiteral("10.1.2.3:8080"));
        QCOMPARE(closed.getBaseUrl(), SystemConfig::defaultHost()); // custom host ignored before open
    }

    // The server list's entry against the configured host: a bare entry
    // takes the host's scheme, an entry's own scheme holds, and an https
    // host is never left for http.
    void baseUrlFromServerEntry_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<bool>("refused");

        const QString http = QStringLiteral("http://service.example:9000");
        const QString https = QStringLiteral("https://service.example:9443");
        // Only the scheme comes from the host. Its port 9000 isn't carried over, so the bare entry
        // ends up without a port.
        QTest::newRow("http host, bare") << http << "eu.service.example"
                                         << "http://eu.service.example" << false;
        QTest::newRow("http host, http entry") << http << "http://eu.service.example:81"
                                               << "http://eu.service.example:81" << false;
        QTest::newRow("http host, https entry") << http << "https://eu.service.example"
                                                << "https://eu.service.example" << false;
        QTest::newRow("https host, bare") << https << "eu.service.example:8443"
                                          << "https://eu.service.example:8443" << false;
        // The entry's scheme is recognised in capitals too and comes out in lower case.
        QTest::newRow("https host, https entry") << https << "HTTPS://eu.service.example"
                                                 << "https://eu.service.example" << false;
        QTest::newRow("https host, http entry refused") << https << "http://eu.service.example" << https << true;
        // The host's scheme is compared without regard to case, but a refusal leaves the base URL
        // exactly as stored, capitals included.
        QTest::newRow("https host in capitals, http entry refused") << "HTTPS://Service.example"
                                                                    << "http://eu.service.example"
                                                                    << "HTTPS://Service.example" << true;
        QTest::newRow("other scheme refused") << http << "ftp://eu.service.example" << http << true;
    }

    void baseUrlFromServerEntry()
    {
        QFETCH(QString, host);
        QFETCH(QString, entry);
        QFETCH(QString, baseUrl);
        QFETCH(bool, refused);

        const QString path = iniPath(QStringLiteral("host.ini"));
        QFile::remove(path);
        {
            QSettings raw(path, QSettings::IniFormat);
            raw.setValue(QStringLiteral("Setting/host"), host);
        }
        SystemConfig config;
        QVERIFY(config.init(path));
        QCOMPARE(config.getBaseUrl(), host);

        QObject view;
        // Attached only around the one call under test. The detach has to come before the checks:
        // a failing QCOMPARE returns from the function at once, and the local view would be
        // destroyed while still attached.
        AiDebug::attachView(&view);
        QSignalSpy lines(AiDebug::instance(), &AiDebug::addText);
        config.setCustomHost(entry);
        AiDebug::attachView(nullptr);
        QCOMPARE(config.getBaseUrl(), baseUrl);
        QCOMPARE(config.getSettingHost(), host);
        QCOMPARE(lines.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(lines.at(0).at(0).toString().contains(entry));

        // A refused entry leaves an earlier choice as it was.
        config.setCustomHost(QStringLiteral("https://kept.example"));
        // The address set just before is https and so is accepted under either host scheme; the
        // entry under test then replaces it only if it isn't refused.
        config.setCustomHost(entry);
        QCOMPARE(config.getBaseUrl(), refused ? QStringLiteral("https://kept.example") : baseUrl);
    }

    void passwordIsNeverStoredInClear()
    {
        const QString path = iniPath(QStringLiteral("secret.ini"));
        QFile::remove(path);
        const QString password = QStringLiteral("Tr0ub4dor&3-密码");
        {
            SystemConfig config;
            QVERIFY(config.init(path));
            config.setPassword(password);
            QCOMPARE(config.getPassword(), password);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        // Guards the two checks below, which would also pass on a file with no password entry.
        QVERIFY(contents.contains("pwd="));
        QVERIFY(!contents.contains(password.toUtf8()));
        // The ini format may escape the non-ASCII end of the password, so its ASCII start is
        // searched for separately.
        QVERIFY(!contents.contains("Tr0ub4dor"));

        SystemConfig reread;
        QVERIFY(reread.init(path));
        QCOMPARE(reread.getPassword(), password);
    }

    void unreadablePasswordReadsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        // The three values fail at different points: no v1: prefix, characters outside base64
        // after the prefix, and valid base64 that holds only 3 bytes.
        QTest::newRow("clear text from elsewhere") << "hunter2";
        QTest::newRow("not base64") << "v1:%%%%";
        QTest::newRow("too short") << "v1:AAAA";
    }

    void unreadablePasswordReadsEmpty()
    {
        QFETCH(QString, stored);
        const QString path = iniPath(QStringLiteral("tampered.ini"));
        QFile::remove(path);
        {
            QSettings raw(path, QSettings::IniFormat);
            raw.setValue(QStringLiteral("Login/pwd"), stored);
        }
        SystemConfig config;
        QVERIFY(config.init(path));
        QCOMPARE(config.getPassword(), QString());
    }

    void tamperedPasswordReadsEmpty()
    {
        const QString path = iniPath(QStringLiteral("flip.ini"));
        QFile::remove(path);
        QString stored;
        {
            SystemConfig config;
            QVERIFY(config.init(path));
            config.setPassword(QStringLiteral("secret"));
        }
        {
            QSettings raw(path, QSettings::IniFormat);
            stored = raw.value(QStringLiteral("Login/pwd")).toString();
            // The first 3 characters are the v1: prefix. The rest is decoded before the change and
            // encoded again after it, so the text stays well-formed and only one bit of the data
            // differs.
            QByteArray bytes = QByteArray::fromBase64(stored.mid(3).toLatin1());
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x01);
            raw.setValue(QStringLiteral("Login/pwd"), QString::fromLatin1("v1:" + bytes.toBase64()));
        }
        SystemConfig config;
        QVERIFY(config.init(path));
        // One flipped bit must give an empty password and not a slightly different one, so the
        // stored form has to carry some integrity check.
        QCOMPARE(config.getPassword(), QString());
    }

    void userNotifySetsCurrentPackage()
    {
        SystemConfig config;
        // There is no init() here, as the package and notify data work without an open file. This
        // first package is the value the next two records have to leave alone.
        config.setCurrentPackage(QStringLiteral("Basic"), 1000);

        strc_userNotify empty;
        empty.balance = 12.5;
        config.setUserNotify(empty);
        QCOMPARE(config.getUserNotify().balance, 12.5);
        QCOMPARE(config.getCurrentPackageName(), QStringLiteral("Basic"));

        strc_userNotify outside;
        outside.userPackageVOList.append(userPackageVO());
        // The list has one item, so index 1 lies just past its end. Like the empty list, it must
        // leave the package name and expiry as they were.
        outside.inUseIndex = 1;
        config.setUserNotify(outside);
        QCOMPARE(config.getCurrentPackageName(), QStringLiteral("Basic"));
        QCOMPARE(config.getCurrentPackageExpireTime(), qint64(1000));

        strc_userNotify record;
        userPackageVO first;
        first.packageName = QStringLiteral("Trial");
        userPackageVO second;
        second.packageName = QStringLiteral("Pro");
        // The value is beyond 32 bits, so a narrower type on the way would change it.
        second.expireTime = Q_INT64_C(1893456000000);
        record.userPackageVOList << first << second;
        record.inUseIndex = 1;
        config.setUserNotify(record);
        QCOMPARE(config.getCurrentPackageName(), QStringLiteral("Pro"));
        QCOMPARE(config.getCurrentPackageExpireTime(), Q_INT64_C(1893456000000));
    }
};

VORNELLE_TEST_MAIN_CORE(TestSystemConfig)
#include "tst_systemconfig.moc"
