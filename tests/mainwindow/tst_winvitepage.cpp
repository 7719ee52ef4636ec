#include "pagefixture.h"
#include "teamlistmodel.h"
#include "testmain.h"
#include "toastcollector.h"
#include "winvitepage.h"
#include "wpagectlwidget.h"
#include "wtip.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The team page against the stand-in's team of 23 members.
class TestWInvitePage : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;
    const QString m_members = QStringLiteral("/api/teams/getMembers");

    StandinServer &server() { return m_fixture.server; }

    // (page, search) of every member-list request, oldest first.
    QList<QPair<int, QString>> listRequests()
    {
        QList<QPair<int, QString>> log;
        for (const StandinRequest &request : server().requests(m_members)) {
            const QJsonObject body = request.jsonObject();
            log.append(
                { body.value(QStringLiteral("pageNo")).toInt(), body.value(QStringLiteral("searchText")).toString() });
        }
        return log;
    }

    static QTableView *table(WInvitePage &page) { return page.findChild<QTableView *>("tableView"); }

    // The point is in viewport coordinates, so events that use it must go to the viewport and not
    // to the view. The page has to be loaded first: a cell that does not exist has an empty
    // rectangle.
    static QPoint cellCentre(WInvitePage &page, int row, int column)
    {
        QTableView *view = table(page);
        return view->visualRect(view->model()->index(row, column)).center();
    }

    // Eight rows are a full page. A timeout here returns from this helper only, so the failure is
    // recorded but the calling case still runs on.
    void loadFirstPage(WInvitePage &page)
    {
        page.reload();
        QTRY_COMPARE(table(page)->model()->rowCount(), 8);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init() { m_fixture.reset(); }

    void showsAPageOfMembers()
    {
        WInvitePage page;
        loadFirstPage(page);
        QAbstractItemModel *model = table(page)->model();
        QCOMPARE(model->columnCount(), 5);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Credits Used"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral(" member01@example.com"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral(" 12.50"));
        QVERIFY(model->index(0, 3).data().toString().startsWith(QLatin1Char(' ')));
        // Column 4 is the action column; it has no display text, so the value is invalid and not
        // just an empty string.
        QVERIFY(!model->index(0, 4).data().isValid());
        auto *pager = page.findChild<WPageCtlWidget *>("widget");
        // 23 members at 8 to a page make 3 pages: 8, 8 and 7.
        QCOMPARE(pager->pageCount(), 3);
        QCOMPARE(pager->totalEntries(), 23);
        QCOMPARE(pager->currentPage(), 1);
    }

    void costShowsTwoDecimalsAfterASpace()
    {
        teamListModel model;
        struc_teamInfo member;
        member.cost = 3;
        // The model is filled directly, without a page or a request, so the formatting is tested
        // alone: 3 becomes " 3.00".
        model.setTeamList({ member });
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral(" 3.00"));
        // Row 1 lies past the single member, and the edit role is not served at all; both must
        // give an invalid value.
        QVERIFY(!model.index(1, 2).data().isValid());
        QVERIFY(!model.index(0, 2).data(Qt::EditRole).isValid());
    }

    // The search text goes out only with the search button. Turning to page 2 sends an empty
    // search text although the field still holds "member1".
    void searchThenPagingAsksForTheUnfilteredList()
    {
        WInvitePage page;
        page.findChild<QLineEdit *>("le_search")->setText(QStringLiteral("member1"));
        QTest::mouseClick(page.findChild<QPushButton *>("pb_search"), Qt::LeftButton);
        QTRY_COMPARE(table(page)->model()->rowCount(), 8);
        page.slot_changePage(2);
        QVERIFY(server().waitForRequest(m_members, 2));
        QCOMPARE(listRequests(), (QList<QPair<int, QString>> { { 1, "member1" }, { 2, "" } }));
        // The current page changes once the reply has been handled, so it is awaited separately
        // from the request.
        QTRY_COMPARE(page.currentPage(), 2);
    }

    void inviteSendsTheFieldAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sent");
        QTest::newRow("empty") << "" << 0;
        // Only a truly empty field is held back. Spaces count as input and are sent without
        // trimming.
        QTest::newRow("only spaces") << "   " << 1;
        QTest::newRow("a name") << "newcomer" << 1;
    }

    void inviteSendsTheFieldAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, sent);
        WInvitePage page;
        auto *field = page.findChild<QLineEdit *>("le_invite");
        field->setText(typed);
        QTest::mouseClick(page.findChild<QPushButton *>("pb_invite"), Qt::LeftButton);
        const QList<StandinRequest> invites = server().requests(QStringLiteral("/api/teams/invite"));
        QCOMPARE(invites.size(), sent);
        // The field is cleared and a toast shown only if something was sent, so the empty row
        // skips these checks.
        if (sent) {
            QCOMPARE(invites.first().jsonObject().value(QStringLiteral("inviteUserName")).toString(), typed);
            QCOMPARE(field->text(), QString());
            QCOMPARE(takeToasts(&page).size(), 1);
        }
        QCOMPARE(server().requestCount(m_members), 0); // no reload after an invitation
    }

    void inviteOutcomeIsToasted()
    {
        WInvitePage page;
        page.findChild<QLineEdit *>("le_invite")->setText(QStringLiteral("member02@example.com"));
        QTest::mouseClick(page.findChild<QPushButton *>("pb_invite"), Qt::LeftButton);
        QCOMPARE(takeToasts(&page), QStringList { "The user is already in your team" });
        // Sending empties the field, so the second name has to be entered anew. The toasts of the
        // first invitation have been taken already and do not show up in the second comparison.
        page.findChild<QLineEdit *>("le_invite")->setText(QStringLiteral("fresh@example.com"));
        QTest::mouseClick(page.findChild<QPushButton *>("pb_invite"), Qt::LeftButton);
        QCOMPARE(takeToasts(&page), QStringList { "invite Success" });
    }

    void deleteIconRemovesAndReloadsTheSamePage()
    {
        WInvitePage page;
        // The list is reloaded some time after a removal; 20 ms keeps that wait short.
        page.setReloadDelay(20);
        page.resize(593, 636);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.slot_changePage(2);
        QTRY_COMPARE(page.currentPage(), 2);
        // Clears the request that loaded page 2, so the log checked below contains only the reload
        // after the removal.
        server().clearRequests();
        QWidget *viewport = table(page)->viewport();
        // The stand-in's member NN has the id 8800000000000 + NN.
        const QString name = table(page)->model()->index(1, 0).data().toString();
        const qint64 expectedId = 8800000000000LL + name.mid(7, 2).toLongLong();
        QVERIFY2(name.startsWith(QLatin1String(" member")), qPrintable(name));
        const QPoint icon = cellCentre(page, 1, 4);
        QTest::mousePress(viewport, Qt::LeftButton, {}, icon);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, icon);
        QVERIFY(server().waitForRequest(QStringLiteral("/api/teams/removeUser")));
        // The id is larger than an int can hold, so it is read through a variant as a 64-bit
        // number.
        QCOMPARE(server()
                     .requests(QStringLiteral("/api/teams/removeUser"))
                     .first()
                     .jsonObject()
                     .value("userId")
                     .toVariant()
                     .toLongLong(),
                 expectedId);
        QVERIFY(server().waitForRequest(m_members));
        // The reload must ask for page 2 again and not fall back to page 1.
        QCOMPARE(listRequests(), (QList<QPair<int, QString>> { { 2, "" } }));
        QCOMPARE(takeToasts(&page), QStringList());
    }

    void pressAndReleaseOnDifferentCellsDeletesNothing()
    {
        WInvitePage page;
        page.resize(593, 636);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        loadFirstPage(page);
        QWidget *viewport = table(page)->viewport();
        // A removal takes a press and a release on the same action cell. Here the press is on row
        // 0 and the release on row 1; the click that follows stays on one cell, but outside the
        // action column.
        QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(page, 0, 4));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(page, 1, 4));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(page, 2, 1));
        QCoreApplication::processEvents();
        QCOMPARE(server().requestCount(QStringLiteral("/api/teams/removeUser")), 0);
    }

    void failedRemovalIsToastedWithoutReload()
    {
        WInvitePage page;
        server().scriptReply(QStringLiteral("/api/teams/removeUser"), StandinReply::failure(400, "Not allowed"));
        // The reply slot is called directly. A failure of kind 3, the removal, is shown to the
        // user; a failure of kind 2, the list, is not.
        page.slot_inviteReplay(3, false, QStringLiteral("Not allowed"));
        QCOMPARE(takeToasts(&page), QStringList { "Not allowed" });
        page.slot_inviteReplay(2, false, QStringLiteral("list failed"));
        QCOMPARE(takeToasts(&page), QStringList());
        QTest::qWait(50);
        QCOMPARE(server().requestCount(m_members), 0);
    }

    void pointingHandOnlyOverTheActionCells()
    {
        WInvitePage page;
        page.resize(593, 636);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        loadFirstPage(page);
        QWidget *viewport = table(page)->viewport();
        QTest::mouseMove(viewport, cellCentre(page, 0, 4));
        // The override cursor belongs to the whole application, so the page must take it back as
        // soon as the pointer leaves an action cell.
        QTRY_VERIFY(QApplication::overrideCursor()
                    && QApplication::overrideCursor()->shape() == Qt::PointingHandCursor);
        QTest::mouseMove(viewport, cellCentre(page, 0, 1));
        QTRY_VERIFY(!QApplication::overrideCursor());
        QTest::mouseMove(viewport, cellCentre(page, 1, 4));
        QTRY_VERIFY(QApplication::overrideCursor());
        // Leaving the table straight from an action cell brings no further move event, so the
        // Leave event has to restore the cursor. sendEvent() returns after it was handled, hence
        // no waiting here.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport, &leave);
        QVERIFY(!QApplication::overrideCursor());
    }
};

VORNELLE_TEST_MAIN_GUI(TestWInvitePage)
#include "tst_winvitepage.moc"
