/*
 * Checks the frame around the service layer rather than its requests: how the shared objects and
 * their threads come up, whether signal types can be queued, and the static helpers that clean
 * ids, read machine id files and judge checkout replies. Thread checks compare what Qt reports
 * with the names Linux lists under /proc. Slot order matters, because the race for the first
 * instance() call can be run just once in a process.
 */
#include "machineid.h"
#include "rechargebussiness.h"
#include "recorddump.h"
#include "servicereply.h"
#include "settinginterfacebussiness.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Names of this process's threads, as the system lists them.
QStringList systemThreadNames()
{
    QStringList names;
    // Each entry in this folder is the id of one thread, and its comm file holds that thread's
    // name.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and the open, in which case it is skipped. The file
        // ends with a newline, which has to go before names can be counted by exact match.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

} // namespace

class TestApiFrame : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before anything else created the layer.
    void concurrentFirstCallsShareOneObject()
    {
        constexpr int kThreads = 8;
        // The gate holds the callers back until all of them exist, so their first instance() calls
        // fall close together. Without it the first thread could finish the creation before the
        // last one starts.
        std::atomic<bool> go { false };
        // Both vectors have their full size from the start and each thread writes its own index,
        // so no lock is needed.
        std::vector<SettingInterfaceBussiness *> seen(kThreads, nullptr);
        std::vector<QThread *> threads(kThreads, nullptr);
        std::vector<std::thread> callers;
        for (int i = 0; i < kThreads; ++i) {
            // The index is captured by copy, because the loop changes it while the threads run.
            callers.emplace_back([&, i] {
                while (!go)
                    std::this_thread::yield();
                SettingInterfaceBussiness *layer = SettingInterfaceBussiness::instance();
                seen[i] = layer;
                // What a caller sees is already finished: it lives on its running thread.
                threads[i] = layer->thread();
            });
        }
        go = true;
        for (std::thread &caller : callers)
            caller.join();
        // The checks wait until after the joins, which make the threads' writes visible here. A
        // failed QCOMPARE inside a caller would just leave its lambda.
        for (int i = 0; i < kThreads; ++i) {
            QCOMPARE(seen[i], seen[0]);
            QVERIFY(threads[i]);
            QCOMPARE(threads[i]->objectName(), QStringLiteral("http_thread"));
            QVERIFY(threads[i]->isRunning());
        }
        // A count of one also rules out a second thread left behind by a caller that lost the
        // race. It is retried because the name reaches the system once the thread runs, which may
        // be a little later.
        QTRY_COMPARE(systemThreadNames().count(QStringLiteral("http_thread")), 1);
    }

    void paymentWorkerHasItsOwnThread()
    {
        reChargeBussiness *orders = reChargeBussiness::instance();
        QCOMPARE(reChargeBussiness::instance(), orders);
        QCOMPARE(orders->thread()->objectName(), QStringLiteral("RechargeBusinessThread"));
        // Payment calls must not share the layer's thread, or one could hold up the other.
        QVERIFY(orders->thread() != SettingInterfaceBussiness::instance()->thread());
        QVERIFY(orders->thread()->isRunning());
        // The thread names itself once it runs; the system keeps 15 characters.
        QTRY_COMPARE(systemThreadNames().count(QStringLiteral("RechargeBusines")), 1);
    }

    // Every type a signal or invokable carries can cross threads.
    void everySignatureTypeIsRegistered_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("method");
        // Registration comes before the rows run, since they look the types up by name.
        SettingInterfaceBussiness::registerMetaTypes();
        reChargeBussiness::instance();
        QSet<QByteArray> seen;
        for (const QMetaObject *meta :
             { &SettingInterfaceBussiness::staticMetaObject, &reChargeBussiness::staticMetaObject }) {
            // Starting at methodOffset() leaves out what is inherited from QObject.
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                for (const QByteArray &type : method.parameterTypes()) {
                    // A type used by several methods gets one row, which names the first method
                    // found with it.
                    if (seen.contains(type))
                        continue;
                    seen.insert(type);
                    QTest::newRow(type.constData()) << type << method.methodSignature();
                }
            }
        }
        // One sample type from each of the two classes shows that the loop reached both.
        QVERIFY(seen.contains("QVector<struc_teamInfo>"));
        QVERIFY(seen.contains("strc_orederInfo"));
    }

    void everySignatureTypeIsRegistered()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, method);
        // Queued connections look argument types up by name too; with an unknown one Qt prints a
        // warning and the slot is not called. The method signature in the message tells where the
        // type is used.
        QVERIFY2(QMetaType::type(type.constData()) != QMetaType::UnknownType, method.constData());
    }

    void cleanClientId_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        // The header word is dropped along with the blanks, repeated carriage returns and empty
        // lines around the id.
        QTest::newRow("header line and id") << "UUID  \r\r\n4C4C4544-0042-3510-8048-B4C04F4E3332  \r\r\n\r\r\n"
                                            << "4C4C4544-0042-3510-8048-B4C04F4E3332";
        QTest::newRow("machine-id file") << "3d1219c7c4c5404aaa1f6d2a48adfda4\n"
                                         << "3d1219c7c4c5404aaa1f6d2a48adfda4";
        QTest::newRow("header word in any case") << "Uuid\nuUiD abc"
                                                 << "abc";
        QTest::newRow("inner spaces collapse") << "  a \t b  \n"
                                               << "a b";
        QTest::newRow("nothing") << ""
                                 << "";
    }

    void cleanClientId()
    {
        QFETCH(QString, output);
        QTEST(SettingInterfaceBussiness::cleanClientId(output), "expected");
    }

    void machineIdTakesFirstReadableFile()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing"));
        const QString empty = dir.filePath(QStringLiteral("empty"));
        const QString second = dir.filePath(QStringLiteral("second"));
        // Opening for writing creates the file, and the temporary object closes it again with
        // nothing inside.
        QFile(empty).open(QIODevice::WriteOnly);
        QFile file(second);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc123\n");
        file.close();
        // The missing file cannot be opened and the empty one has no text, so the third wins. The
        // text comes back raw, newline included; cleanClientId is what strips it.
        QCOMPARE(MachineId::readFirst({ missing, empty, second }), QStringLiteral("abc123\n"));
        QCOMPARE(MachineId::readFirst({ missing }), QString());
        // A large file is read only at its start.
        QFile big(dir.filePath(QStringLiteral("big")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(100000, 'a'));
        big.close();
        // 100000 bytes are in the file and 4096 come back.
        QCOMPARE(MachineId::readFirst({ big.fileName() }).size(), 4096);
    }

    void checkoutOutcome_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ret");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("str");
        // The order expected on failure is a fresh default record. It does not echo the request,
        // so id 5 and platform 3 show up as 0 and 2.
        const QString defaults
            = R"(id=0;payPlatformType=2;base64Image="";orderStr="";checkoutUrl="";kind=1;pageType=0)";
        // Id, platform, kind and page type come from the request, the three strings from the
        // reply's data.
        QTest::newRow("success echoes the request")
            << QByteArray(R"({"code":200,"data":{"base64Image":"iVBO","orderStr":"ORD1","checkoutUrl":"u"}})") << true
            << R"(id=5;payPlatformType=3;base64Image="iVBO";orderStr="ORD1";checkoutUrl="u";kind=1;pageType=2)"
            << "";
        // Code 200 alone is enough for success; the strings just stay empty.
        QTest::newRow("success without data")
            << QByteArray(R"({"code":200})") << true
            << R"(id=5;payPlatformType=3;base64Image="";orderStr="";checkoutUrl="";kind=1;pageType=2)"
            << "";
        QTest::newRow("refused") << QByteArray(R"({"code":400,"msg":"Unsupported payment method"})") << false
                                 << defaults << "Unsupported payment method";
        // This body is not JSON, so there is no message from the service to pass on and a fixed
        // text takes its place.
        QTest::newRow("unreadable") << QByteArray("<html>") << false << defaults << "get getRechargePointInfo error";
    }

    void checkoutOutcome()
    {
        QFETCH(QByteArray, body);
        strc_rechargeInfo request;
        request.id = 5;
        request.payPlatformType = 3;
        request.kind = 1;
        request.pageType = 2;
        // The outcome is worked out from bytes and a request record alone, so no server is needed.
        const reChargeBussiness::Outcome outcome
            = reChargeBussiness::checkoutOutcome(ServiceReply::parse(body), request);
        QTEST(outcome.ret, "ret");
        QTEST(RecordDump::dump(outcome.order), "order");
        QTEST(outcome.str, "str");
    }

    void defaultOrderRecords()
    {
        const strc_rechargeInfo request;
        // The defaults are joined into one string so that a failure shows all five at once.
        // Platform 2, kind 1 and page type 0 are also what the failed checkout rows above expect.
        QCOMPARE(QString::asprintf("%d,%d,%d,%d,%d", request.id, request.payPlatformType, request.payReturnShowType,
                                   request.kind, request.pageType),
                 QStringLiteral("0,2,2,1,0"));
    }
};

VORNELLE_TEST_MAIN_CORE(TestApiFrame)
#include "tst_apiframe.moc"
