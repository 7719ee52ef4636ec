/*
 * Checks two halves of WebPageOpener: open passes on only http and https addresses that name a
 * host, and withQueryItem adds an encoded item where the page will look for it. Opened addresses
 * go to m_recorder through URL handlers set once for the whole run, so no browser starts. The
 * recorder is emptied before each test and row, which lets a row expect exactly one page or none.
 */
#include "pagerecorder.h"
#include "testmain.h"
#include "webpageopener.h"

#include <QDesktopServices>
#include <QtTest>

class TestWebPageOpener : public QObject
{
    Q_OBJECT

private:
    PageRecorder m_recorder;

private slots:
    void initTestCase()
    {
        // The refused schemes get a handler too, so an address let through by mistake would be
        // recorded and counted instead of reaching the desktop. The slot is called by its name, so
        // openPage must stay invokable under that name.
        for (const char *scheme : { "http", "https", "file", "ftp", "javascript", "smb" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "openPage");
    }

    void init() { m_recorder.opened.clear(); }

    void opensOnlyWebPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://pay.example/#/account/package" << true;
        // QUrl lower-cases the scheme while parsing, so this counts as https.
        QTest::newRow("https, upper-case scheme") << "HTTPS://pay.example/x" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("smb share") << "smb://host/share" << false;
        // The scheme is accepted but there is no host, so the address is refused.
        QTest::newRow("http without host") << "http:relative/page" << false;
        QTest::newRow("relative") << "/#/account/package" << false;
        QTest::newRow("empty") << "" << false;
    }

    void opensOnlyWebPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // Must come before the call. QTest fails the row if the expected warning never appears, so
        // a refusal has to be reported as well as returned.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not opening a page")));
        QCOMPARE(WebPageOpener::open(QUrl(address)), opened);
        QCOMPARE(m_recorder.opened.size(), opened ? 1 : 0);
    }

    void addsTheQueryItemWhereThePageReadsIt_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // With a route in the fragment the item goes behind the route, not in front of the #. The
        // next row shows that a route which already has a ? gets an & instead.
        QTest::newRow("fragment route") << "https://pay.example/#/account/package"
                                        << "abc.DEF-1_2~"
                                        << "https://pay.example/#/account/package?access_token=abc.DEF-1_2~";
        QTest::newRow("fragment route with a query") << "https://pay.example/#/account/package?tab=2"
                                                     << "t"
                                                     << "https://pay.example/#/account/package?tab=2&access_token=t";
        QTest::newRow("plain page") << "https://pay.example/package"
                                    << "t"
                                    << "https://pay.example/package?access_token=t";
        QTest::newRow("page with a query") << "https://pay.example/package?x=1"
                                           << "t"
                                           << "https://pay.example/package?x=1&access_token=t";
        QTest::newRow("empty token") << "https://pay.example/#/account/package"
                                     << ""
                                     << "https://pay.example/#/account/package?access_token=";
        // A null value is treated like an empty one: the name and the equals sign are still added.
        QTest::newRow("no token") << "https://pay.example/package" << QString()
                                  << "https://pay.example/package?access_token=";
        // Characters that would end the value, add items or read as a space.
        QTest::newRow("reserved characters")
            << "https://pay.example/package"
            << "a+b/c=d&e#f%41 g"
            << "https://pay.example/package?access_token=a%2Bb%2Fc%3Dd%26e%23f%2541%20g";
    }

    void addsTheQueryItemWhereThePageReadsIt()
    {
        QFETCH(QString, address);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // Each reserved character has to be escaped in the value. A bare + could be read as a
        // space, and the % of "%41" becomes "%25", giving "%2541", since otherwise the page would
        // read the letter A.
        const QUrl url = WebPageOpener::withQueryItem(QUrl(address), QStringLiteral("access_token"), value);
        QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
    }

    void valueSurvivesTheRoundTrip()
    {
        // Adds a non-ASCII letter to the reserved characters. The literal "%41" must come back as
        // three characters, which holds only if the value is encoded once and decoded once.
        const QString token = QStringLiteral("a+b/c=d&e#f%41 g é");
        const QUrl url = WebPageOpener::withQueryItem(QUrl(QStringLiteral("https://pay.example/p")),
                                                      QStringLiteral("access_token"), token);
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded), token);
    }
};

VORNELLE_TEST_MAIN_GUI(TestWebPageOpener)
#include "tst_webpageopener.moc"
