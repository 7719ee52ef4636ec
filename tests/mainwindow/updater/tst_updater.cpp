#include "installerserver.h"
#include "modalanswer.h"
#include "packageverifier.h"
#include "pictureserver.h"
#include "recordingprocesslauncher.h"
#include "recordingurlopener.h"
#include "remotedownload.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "testmain.h"
#include "updateprocedureui.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// The update dialog and its worker against an HTTPS update server of the
// test's own authority, with a signing key made for the run.
class TestUpdater : public QObject
{
    Q_OBJECT

private:
    TestCertificates m_certificates;
    // Declared after the certificates, so it is destroyed before them.
    std::unique_ptr<InstallerServer> m_server;

    static strc_globalInfo offer(const QString &installer, bool forced = false)
    {
        strc_globalInfo info;
        info.appWinVersion = QStringLiteral("1.0.10");
        info.forceUpdate = forced;
        // The blank line in the middle is deliberate: offerIsShown() expects three list entries
        // from this text, the second one empty.
        info.updateInfo = QStringLiteral("Faster\n\nNew voices");
        info.newestFileUrl = installer;
        info.websiteDownloadUrl = QStringLiteral("https://site.test/download");
        return info;
    }

    // The name must belong to an existing QLabel, since the result of findChild() is used without
    // a check.
    static QString text(QWidget *dialog, const char *name) { return dialog->findChild<QLabel *>(name)->text(); }
    static QPushButton *button(QWidget *dialog, const char *name) { return dialog->findChild<QPushButton *>(name); }

    // What the dialog said at each report, after it handled it.
    static QStringList *recordLabels(UpdateProcedureUi &dialog)
    {
        // Owned by the dialog in effect: the list is deleted when the dialog is destroyed, so
        // callers may read it only while the dialog lives. Passing the dialog as context to the
        // first connection makes the label be read in the dialog's thread.
        auto *texts = new QStringList;
        QObject::connect(dialog.worker(), &UpdateDelegate::sig_download_progress, &dialog,
                         [texts, &dialog] { texts->append(text(&dialog, "lb_progress")); });
        QObject::connect(&dialog, &QObject::destroyed, [texts] { delete texts; });
        return texts;
    }

    static bool finished(UpdateProcedureUi &dialog)
    {
        // Keeps the event loop running while it waits, so the dialog goes on handling reports.
        // Gives false after 15 seconds.
        return QTest::qWaitFor([&] { return dialog.worker()->isFinished(); }, 15000);
    }

private slots:
    void initTestCase()
    {
        // The order matters: the server needs the certificate files, and the verifier needs the
        // public key the server makes in its constructor. If a check fails here, Qt Test runs none
        // of the test functions.
        QVERIFY(m_certificates.make(TestEnvironment::root() + QStringLiteral("/certs")));
        RemoteDownload::setTrustedRootsFile(m_certificates.caCertificate);
        m_server = std::make_unique<InstallerServer>(m_certificates.serverCertificate, m_certificates.serverKey);
        QVERIFY(m_server->isValid());
        PackageVerifier::setPublicKey(m_server->publicKey());
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::root() + QStringLiteral("/system.ini")));
    }

    // The key was set through a static call and so would outlast this test object.
    void cleanupTestCase() { PackageVerifier::setPublicKey({}); }

    void verifier_data()
    {
        QTest::addColumn<bool>("rightKey");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        // The signature has the full 64 bytes, so its length is not what gets it refused. All rows
        // here expect a refusal; acceptance of a good signature is covered by the first row of
        // download().
        QTest::newRow("no key at all") << false << QByteArray(64, 'a') << QByteArray("x") << false;
        QTest::newRow("short signature") << true << QByteArray(63, 'a') << QByteArray("x") << false;
        QTest::newRow("empty signature") << true << QByteArray() << QByteArray("x") << false;
    }

    void verifier()
    {
        QFETCH(bool, rightKey);
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QCOMPARE(PackageVerifier::verify(data, signature, rightKey ? m_server->publicKey() : QByteArray()), valid);
    }

    void offerIsShown()
    {
        UpdateProcedureUi dialog;
        // Shows that the callback ran at all; otherwise its checks could be skipped without the
        // test failing.
        bool seen = false;
        answerWhenShown(&dialog, [&] {
            seen = true;
            QCOMPARE(text(&dialog, "lb_cur"), QStringLiteral(" :   1.0.10"));
            auto *notes = dialog.findChild<QListWidget *>("listWidget");
            QCOMPARE(notes->count(), 3);
            QCOMPARE(static_cast<QLabel *>(notes->itemWidget(notes->item(1)))->text(), QString());
            QCOMPARE(notes->item(0)->sizeHint(), QSize(245, 20));
            QVERIFY(button(&dialog, "pb_tick")->isHidden());
            dialog.reject();
        });
        // The same dialog is shown twice, forced and then unforced, to prove that the hidden
        // button comes back and is not left over from the first offer.
        dialog.showUpdateInfo(offer(m_server->url("/installer"), true));
        QVERIFY(seen);
        // An unforced offer later offers the way out again.
        answerWhenShown(&dialog, [&] {
            QVERIFY(!button(&dialog, "pb_tick")->isHidden());
            QTest::mouseClick(button(&dialog, "pb_tick"), Qt::LeftButton);
        });
        QCOMPARE(dialog.showUpdateInfo(offer(m_server->url("/installer"))), int(QDialog::Accepted));
    }

    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("percentShown");
        QTest::newRow("with a length, signed") << "/installer" << true << "update complete, installing" << true << true;
        // The body arrives complete here, yet failure is expected: with no length there is no
        // percentage either.
        QTest::newRow("without a length") << "/chunked" << true << "update fail try again" << false << false;
        QTest::newRow("truncated") << "/truncated" << true << "update fail try again" << false << true;
        // In this row and the next two the whole body arrives, so percentages appear, and only the
        // signature step turns the installer down.
        QTest::newRow("bad signature") << "/badsig" << true << "The installer is not signed by us and was deleted"
                                       << false << true;
        QTest::newRow("signature of other bytes")
            << "/othersig" << true << "The installer is not signed by us and was deleted" << false << true;
        QTest::newRow("no signature") << "/nosig" << true << "The installer is not signed by us and was deleted"
                                      << false << true;
        // Same server and port with only the scheme changed, so the path is one that succeeds over
        // HTTPS.
        QTest::newRow("plain http") << "/installer" << false << "update fail try again" << false << false;
    }

    void download()
    {
        QFETCH(QString, path);
        QFETCH(bool, secure);
        QFETCH(QString, last);
        QFETCH(bool, started);
        QFETCH(bool, percentShown);
        RecordingProcessLauncher launcher;
        UpdateProcedureUi dialog;
        // Rows that fail would otherwise spend time between attempts and could run into the limit
        // in finished().
        dialog.worker()->setRetryPause(0);
        QStringList *labels = recordLabels(dialog);
        QString url = m_server->url(path);
        if (!secure)
            url.replace(QStringLiteral("https:"), QStringLiteral("http:"));
        answerWhenShown(&dialog, [&] {
            QTest::mouseClick(button(&dialog, "pb_update"), Qt::LeftButton);
            QCOMPARE(dialog.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
            QVERIFY(finished(dialog));
            // Handles what is still queued once the worker has ended, so that the last report
            // reaches the labels before the dialog closes.
            QCoreApplication::processEvents();
            dialog.reject();
        });
        dialog.showUpdateInfo(offer(url));
        QVERIFY(!labels->isEmpty());
        QCOMPARE(labels->last(), last);
        // Matches a label such as "updateing 42%", but not one without a number or the failure
        // text.
        const bool percent = std::any_of(labels->begin(), labels->end(), [](const QString &label) {
            return QRegularExpression(QStringLiteral("^updateing \\d+%$")).match(label).hasMatch();
        });
        QCOMPARE(percent, percentShown);
        if (started)
            QVERIFY(labels->contains(QLatin1String("updateing 100%")));
        QCOMPARE(launcher.starts.size(), started ? 1 : 0);
        const QString installer = UpdateDelegate::installerPath();
        // The path is the same for each row, so the file left by the successful first row must
        // also be gone after the failing ones.
        QCOMPARE(QFile::exists(installer), started);
        if (started) {
            QCOMPARE(launcher.starts.first().program, installer);
            QVERIFY(launcher.starts.first().arguments.isEmpty());
            QFile file(installer);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), InstallerServer::installer());
            // Only the read bits for group and others are compared; they must both be off on the
            // folder holding the installer.
            QCOMPARE(QFileInfo(QFileInfo(installer).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                     QFile::Permissions());
        } else if (last == QLatin1String("update fail try again")) {
            // A failure leaves the way out, forced or not.
            QVERIFY(!button(&dialog, "pb_tick")->isHidden());
        }
    }

    void ignoreDuringTheDownloadStartsNothing()
    {
        RecordingProcessLauncher launcher;
        UpdateProcedureUi dialog;
        // The server is shared, so only the difference counts.
        const int before = m_server->requests();
        answerWhenShown(&dialog, [&] {
            QTest::mouseClick(button(&dialog, "pb_update"), Qt::LeftButton);
            // The server stops halfway on /held, so the label stays in progress and Esc is sure to
            // arrive during the download.
            QVERIFY(
                QTest::qWaitFor([&] { return text(&dialog, "lb_progress").startsWith(QLatin1String("updateing")); }));
            // Esc, as Ignore.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        dialog.showUpdateInfo(offer(m_server->url("/held")));
        // Comes after the dialog has closed, so the rest of the body reaches a download already
        // given up. The flag is not reset: a later test using /held on this server would not be
        // held.
        m_server->release();
        QVERIFY(finished(dialog));
        QCoreApplication::processEvents();
        QVERIFY(launcher.starts.isEmpty());
        QCOMPARE(dialog.worker()->downloadState(), int(UpdateDelegate::Idle));
        QCOMPARE(m_server->requests() - before, 1); // no retry, no signature fetched
    }

    void forcedUpdateOffersIgnoreOnlyAfterAFailure()
    {
        RecordingProcessLauncher launcher;
        UpdateProcedureUi dialog;
        dialog.worker()->setRetryPause(0);
        answerWhenShown(&dialog, [&] {
            QVERIFY(button(&dialog, "pb_tick")->isHidden());
            QTest::mouseClick(button(&dialog, "pb_update"), Qt::LeftButton);
            // Starting the download alone must not bring the button back; the wait below then sees
            // it appear with the failure.
            QVERIFY(button(&dialog, "pb_tick")->isHidden());
            QVERIFY(QTest::qWaitFor([&] { return !button(&dialog, "pb_tick")->isHidden(); }, 15000));
            QCOMPARE(text(&dialog, "lb_progress"), QStringLiteral("update fail try again"));
            QVERIFY(finished(dialog));
            QTest::mouseClick(button(&dialog, "pb_tick"), Qt::LeftButton);
        });
        // Accepted comes from the click on pb_tick, although the update itself failed.
        QCOMPARE(dialog.showUpdateInfo(offer(m_server->url("/truncated"), true)), int(QDialog::Accepted));
        QVERIFY(launcher.starts.isEmpty());
    }

    void aSwappedInstallerIsNeverStarted()
    {
        RecordingProcessLauncher launcher(true);
        UpdateProcedureUi dialog;
        answerWhenShown(&dialog, [&] {
            // The first start runs on completion; then the file is changed under it.
            QTest::mouseClick(button(&dialog, "pb_update"), Qt::LeftButton);
            QVERIFY(finished(dialog));
            // The worker being finished does not yet mean the launcher was called, so this waits
            // for the recorded start before touching the file.
            QVERIFY(QTest::qWaitFor([&] { return launcher.starts.size() == 1; }));
            QFile file(UpdateDelegate::installerPath());
            // Appending keeps the verified content and adds 8 bytes, so the file exists and begins
            // correctly but no longer matches its signature.
            QVERIFY(file.open(QIODevice::Append));
            file.write("tampered");
            file.close();
            QTest::mouseClick(button(&dialog, "pb_update"), Qt::LeftButton);
            dialog.reject();
        });
        dialog.showUpdateInfo(offer(m_server->url("/installer")));
        // The count stays at the one start made before the change, and the altered file has been
        // removed by the second click.
        QCOMPARE(launcher.starts.size(), 1);
        QVERIFY(!QFile::exists(UpdateDelegate::installerPath()));
    }

    void browserDownloadPage()
    {
        RecordingUrlOpener opener;
        UpdateProcedureUi dialog;
        answerWhenShown(&dialog, [&] {
            QTest::mouseClick(button(&dialog, "pb_jump"), Qt::LeftButton);
            // Opening the page must leave the dialog open, so the test closes it itself.
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        dialog.showUpdateInfo(offer(m_server->url("/installer")));
        // Exactly one address, the offer's website and not its installer URL.
        QCOMPARE(opener.opened, QList<QUrl> { QUrl(QStringLiteral("https://site.test/download")) });
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
VORNELLE_TEST_MAIN_GUI(TestUpdater)
#include "tst_updater.moc"
