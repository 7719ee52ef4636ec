#include "aidebug.h"
#include "cwebfunction.h"
#include "signinfixture.h"
#include "testcertificates.h"
#include "testmain.h"
#include "tlsfront.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>

namespace {
const char kLoginPath[] = "/api/user/loginByPwd";
const char kCertificateRefused[] = "The server's certificate was refused, so nothing was sent";
} // namespace

// Signing in through a TLS front before the stand-in, with "Setting/host" on
// https and a server list whose entries name the front bare, with https and
// with http. The front's tap shows what crossed the network: the password
// never does in clear, whichever entry the user picks.
class TestTlsSignIn : public QObject
{
    Q_OBJECT

private:
    SigninFixture f;
    TestCertificates m_trusted = TestCertificates::create();
    TestCertificates m_unknown = TestCertificates::create(QStringLiteral("Unknown CA"));
    std::unique_ptr<TlsFront> m_front;
    std::unique_ptr<TlsFront> m_unknownFront;

    QString frontUrl() const { return QStringLiteral("https://") + m_front->hostAndPort(); }

    static void chooseServer(int index)
    {
        QComboBox *servers = SigninFixture::find<QComboBox>("comboBox_domain");
        servers->setFocus();
        QTest::keyClick(servers, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(servers, Qt::Key_Down);
    }

    void signIn()
    {
        f.type("userNameEdit", QString::fromLatin1(StandinAccounts::kDemoUser));
        f.type("passWordEdit", QString::fromLatin1(StandinAccounts::kDemoPassword));
        f.click("loginBtn");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!m_trusted.isNull());
        QVERIFY(!m_unknown.isNull());
        // Qt reads the system's store; the test's authority is trusted by
        // this process only.
        TestCertificates::trust(m_trusted.authority);
        const bool started = f.start(0, [this](QSettings &settings) {
            m_front = std::make_unique<TlsFront>(m_trusted, f.service.port());
            m_unknownFront = std::make_unique<TlsFront>(m_unknown, f.service.port());
            if (!m_front->start() || !m_unknownFront->start())
                return;
            settings.setValue(QStringLiteral("Setting/host"), frontUrl());
            const QString front = m_front->hostAndPort();
            const QJsonArray servers {
                QJsonObject { { "domainName", "Bare" }, { "domainUrl", front } },
                QJsonObject { { "domainName", "Own https" }, { "domainUrl", QStringLiteral("https://") + front } },
                QJsonObject { { "domainName", "Plain http" }, { "domainUrl", QStringLiteral("http://") + front } },
            };
            f.service.clearScripts();
            f.service.scriptReply(QStringLiteral("/api/common/domainList"), StandinReply::json(servers), -1);
            // The stand-in names its pictures by plain http to whatever host
            // was asked, so the banner and task icons that a sign-in loads
            // would reach the front in clear: none are offered here.
            f.service.scriptReply(QStringLiteral("/api/config/activityList"), StandinReply::json(QJsonArray()), -1);
            f.service.scriptReply(QStringLiteral("/api/account/getUserTask"), StandinReply::json(QJsonArray()), -1);
        });
        QVERIFY(started);
        QVERIFY(m_front->decryptedBytes().contains("/api/common/domainList"));
        QCOMPARE(m_front->connectionsInClear(), 0);
    }

    void cleanupTestCase() { f.stop(); }

    void cleanup()
    {
        if (Vornelle::instance()->isSignedIn())
            QVERIFY(f.signOut());
        // Signing out leaves the push channel of that sign-in open; ended
        // here, its end cannot sign anyone out in a later case.
        CWebFunction *push = Vornelle::instance()->webFunction();
        push->stop();
        QTRY_VERIFY(!push->isConnected());
        f.takeToasts();
    }

    void passwordStaysInTls_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("refused");
        QTest::newRow("bare entry takes the host's https") << 0 << false;
        QTest::newRow("http entry refused under an https host") << 2 << true;
        QTest::newRow("https entry kept") << 1 << false;
    }

    void passwordStaysInTls()
    {
        QFETCH(int, entry);
        QFETCH(bool, refused);

        QObject view;
        AiDebug::attachView(&view);
        QSignalSpy debugLines(AiDebug::instance(), &AiDebug::addText);
        chooseServer(entry);
        AiDebug::attachView(nullptr);
        QCOMPARE(SystemConfig::instance()->getBaseUrl(), frontUrl());
        bool refusalLogged = false;
        for (const QList<QVariant> &line : debugLines)
            refusalLogged = refusalLogged || line.at(0).toString().startsWith(QLatin1String("server refused: http://"));
        QCOMPARE(refusalLogged, refused);

        m_front->clear();
        f.service.clearRequests();
        signIn();
        QTRY_VERIFY(Vornelle::instance()->isSignedIn());
        QCOMPARE(f.service.requestCount(QLatin1String(kLoginPath)), 1);
        QVERIFY(m_front->decryptedBytes().contains(kLoginPath));
        QVERIFY(m_front->connections() > 0);
        QCOMPARE(m_front->connectionsInClear(), 0);
        const QByteArray wire = m_front->wireBytes();
        QVERIFY(!wire.contains(StandinAccounts::kDemoPassword));
        QVERIFY(!wire.contains("loginByPwd"));
    }

    // A certificate no trusted authority signed: nothing is sent, and the
    // user reads why.
    void refusedCertificateIsSaid()
    {
        SystemConfig::instance()->setCustomHost(QStringLiteral("https://") + m_unknownFront->hostAndPort());
        f.service.clearRequests();
        signIn();
        QCOMPARE(f.toastsShown(), QStringList { QString::fromLatin1(kCertificateRefused) });
        QVERIFY(!Vornelle::instance()->isSignedIn());
        QTRY_VERIFY(m_unknownFront->failedHandshakes() > 0);
        QCOMPARE(m_unknownFront->decryptedBytes(), QByteArray());
        QVERIFY(!m_unknownFront->wireBytes().contains(StandinAccounts::kDemoPassword));
        QCOMPARE(f.service.requestCount(QLatin1String(kLoginPath)), 0);

        // In Chinese too.
        Vornelle::instance()->switchLanguage(1);
        signIn();
        QCOMPARE(f.toastsShown(), QStringList { QStringLiteral("服务器证书未通过验证，未发送任何内容") });
        Vornelle::instance()->switchLanguage(0);
        QCOMPARE(f.service.requestCount(QLatin1String(kLoginPath)), 0);
        SystemConfig::instance()->setCustomHost(m_front->hostAndPort());
    }
};

VORNELLE_TEST_MAIN_GUI(TestTlsSignIn)
#include "tst_tlssignin.moc"
