/*
 * Checks which conversation ids may become file names, and how sentence pairs and audio frames
 * reach the files named after them. The id tests call the rule directly and touch no record file.
 * The writer tests each give a ConversationRecord a folder below a temporary directory, call
 * begin() with an id and an on/off flag, append, and then compare the files byte for byte or count
 * the failure signals. The folder is set before begin(), and begin() before the first append.
 */
#include "aidebug.h"
#include "conversationid.h"
#include "conversationrecord.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An unreadable or missing file gives the same empty result as an empty one, so comparing with
// non-empty bytes also proves that the file exists.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The conversation-id rule shared by every window that names record files,
// and the record writer of the interpretation window.
class TestConversationRecord : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests and skips them if it fails, so they can rely
    // on an open config.
    void initTestCase()
    {
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
    }

    // Qt Test pairs this table with idRule() by the _data suffix and runs that test once per row.
    void idRule_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("service id") << "st-3" << true;
        QTest::newRow("uuid") << "0f8fad5b-d9cb-469f-a165-70867728950e" << true;
        QTest::newRow("underscore and digits") << "conv_2026_12" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("double dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("leading slash") << "/etc/passwd" << false;
        QTest::newRow("parent path") << "../escape" << false;
        // The C++ escape leaves three characters: a, one backslash, b.
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dot inside") << "a.txt" << false;
        QTest::newRow("space") << "a b" << false;
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("会话") << false;
        // The explicit length of 3 keeps the NUL and the b behind it; without it the string would
        // end at the NUL and the row would test the valid id "a".
        QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3) << false;
    }

    void idRule()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        // The yes/no answer and the path builder are checked on the same id, so the two cannot
        // drift apart: a refused id must yield no path at all.
        QCOMPARE(ConversationId::isValid(id), valid);
        QString why;
        const QString path
            = ConversationId::recordPath(QStringLiteral("/tmp/records"), id, QStringLiteral(".txt"), &why);
        if (valid) {
            // The id goes into the name unchanged: "st-3" gives /tmp/records/st-3.txt. The reason
            // stays empty on success, so a caller can tell the two outcomes apart by either value.
            QCOMPARE(path, QStringLiteral("/tmp/records/") + id + QStringLiteral(".txt"));
            QVERIFY(why.isEmpty());
        } else {
            QVERIFY(path.isEmpty());
            QVERIFY(!why.isEmpty());
        }
    }

    void dataFolderIsUnderTheApplicationData()
    {
        QCOMPARE(ConversationId::dataFolder(),
                 QDir(SystemConfig::instance()->getAppDataLocation()).filePath(QStringLiteral("data")));
        QVERIFY(ConversationId::dataFolder().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }

    void writesPairsAndFramesByteForByte()
    {
        QTemporaryDir root;
        // Neither deep nor deep/data exists yet, so the first append succeeds only if the writer
        // creates both levels.
        const QString folder = root.filePath(QStringLiteral("deep/data"));
        ConversationRecord record;
        record.setFolder(folder);
        record.begin(QStringLiteral("st-1"), true);
        QVERIFY(record.appendEntry(QString::fromUtf8("你好"), QStringLiteral("hello")));
        // Each line break becomes one space, with \r\n counting as a single break: "line\r\nbreak"
        // is written as "line break". That keeps every pair at exactly two lines.
        QVERIFY(record.appendEntry(QStringLiteral("line\r\nbreak"), QStringLiteral("two\nlines")));
        // Different fill bytes make the order of the two frames visible in the comparison.
        const QByteArray a(1280, 'a'), b(1280, 'b');
        QVERIFY(record.appendAudio(a));
        QVERIFY(record.appendAudio(b));
        // UTF-8, LF only, no BOM; a break inside a sentence would shift the pairs.
        QCOMPARE(contents(folder + QStringLiteral("/st-1.txt")),
                 QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd\nhello\nline break\ntwo lines\n"));
        QCOMPARE(contents(folder + QStringLiteral("/st-1.pcm")), a + b);
        // A second writer appends; nothing truncates.
        ConversationRecord again;
        again.setFolder(folder);
        again.begin(QStringLiteral("st-1"), true);
        QVERIFY(again.appendAudio(a));
        // Two frames from the first writer and one from the second make 3840 bytes; a writer that
        // truncated on opening would leave 1280.
        QCOMPARE(contents(folder + QStringLiteral("/st-1.pcm")).size(), 3 * 1280);
    }

    void nothingWhenOffOrWithoutAPlainId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("logged");
        // A switched-off record stays silent even though its id is valid; the other rows are
        // switched on with an unusable id and must leave a log line.
        QTest::newRow("box off") << "st-2" << false << false;
        QTest::newRow("no id yet") << "" << true << true;
        // Joined to a/b/data unchecked, this id would resolve to a/b/st-2. That is outside the
        // record folder but still below root, where the file search at the end would find it.
        QTest::newRow("slash") << "x/../../st-2" << true << true;
        QTest::newRow("double dot") << ".." << true << true;
    }

    void nothingWhenOffOrWithoutAPlainId()
    {
        QFETCH(QString, id);
        QFETCH(bool, on);
        QFETCH(bool, logged);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("a/b/data"));
        QObject view;
        AiDebug::attachView(&view);
        QSignalSpy lines(AiDebug::instance(), &AiDebug::addText);
        ConversationRecord record;
        record.setFolder(folder);
        record.begin(id, on);
        QVERIFY(!record.appendEntry(QStringLiteral("s"), QStringLiteral("d")));
        QVERIFY(!record.appendAudio(QByteArray(1280, 'x')));
        // view is a local object, so it is detached here while it still exists.
        AiDebug::attachView(nullptr);
        QCOMPARE(TestEnvironment::filesBelow(root.path()), QStringList());
        QCOMPARE(!lines.isEmpty(), logged);
        if (logged)
            QVERIFY(lines.first().first().toString().contains(QLatin1String("no plain name")));
    }

    // Three refused writes, to both the .pcm and the .txt file, add up to one signal: the report
    // is once per conversation, not per call or per file. Each call still returns false.
    void aFailedWriteIsReportedOnceAndWritingGoesOn()
    {
        QTemporaryDir root;
        // The folder's place is taken by a file: no write can succeed.
        const QString folder = root.filePath(QStringLiteral("data"));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // Opening for writing and closing is enough to leave an empty regular file at the folder's
        // path.
        blocker.close();
        ConversationRecord record;
        record.setFolder(folder);
        QSignalSpy failed(&record, &ConversationRecord::writeFailed);
        record.begin(QStringLiteral("st-5"), true);
        QVERIFY(!record.appendAudio(QByteArray(1280, 'x')));
        QVERIFY(!record.appendAudio(QByteArray(1280, 'y')));
        QVERIFY(!record.appendEntry(QStringLiteral("s"), QStringLiteral("d")));
        QCOMPARE(failed.count(), 1);

        // The folder comes back: the record goes on from there.
        QVERIFY(QFile::remove(folder));
        QVERIFY(record.appendEntry(QStringLiteral("s"), QStringLiteral("d")));
        // One pair only: the entry refused earlier had the same text, so a writer that kept it for
        // a retry would produce "s\nd\ns\nd\n".
        QCOMPARE(contents(folder + QStringLiteral("/st-5.txt")), QByteArray("s\nd\n"));
        // The next conversation reports its own first failure.
        record.begin(QStringLiteral("st-6"), true);
        QVERIFY(QDir(folder).removeRecursively());
        // blocker still holds the folder's path, so opening it again puts a file back where the
        // folder was. The count then goes from 1 to 2 because begin() for st-6 re-armed the
        // report.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!record.appendAudio(QByteArray(1280, 'x')));
        QCOMPARE(failed.count(), 2);
    }

    void aShortWriteIsTakenBack()
    {
        // /dev/full refuses every byte: the append must not leave a partial
        // frame or line behind in a file that grows.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        QTemporaryDir root;
        const QString folder = root.path();
        // The link sits where the writer expects its audio file. Opening it works and the failure
        // comes only when bytes are written out, unlike the blocked folder above, so a writer that
        // checked only the open would wrongly return true.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), folder + QStringLiteral("/st-7.pcm")));
        ConversationRecord record;
        record.setFolder(folder);
        QSignalSpy failed(&record, &ConversationRecord::writeFailed);
        record.begin(QStringLiteral("st-7"), true);
        QVERIFY(!record.appendAudio(QByteArray(1280, 'x')));
        QCOMPARE(failed.count(), 1);
    }
};

// The class with Q_OBJECT lives in a source file, so its moc output has to be included here, after
// the class is complete.
VORNELLE_TEST_MAIN_CORE(TestConversationRecord)
#include "tst_conversationrecord.moc"
