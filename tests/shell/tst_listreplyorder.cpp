#include "settinginterfacebussiness.h"
#include "standinfixture.h"
#include "testmain.h"
#include "whistorydiapage.h"
#include "whistorypage.h"
#include "winvitepage.h"
#include "wlibarary.h"
#include "wmyvoicepage.h"
#include "wpagectlwidget.h"
#include "wvoicelibpage.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using S = SettingInterfaceBussiness;

// One paged list: its path at the stand-in, the page that shows it and the
// API layer's signal that carries its replies.
struct PagedList
{
    QString path;
    std::function<QWidget *()> makePage;
    std::function<QSignalSpy *()> spyReplies;
};

QMap<QString, PagedList> pagedLists()
{
    S *api = S::instance();
    return {
        { "template library",
          { "/api/config/getChatbotTemplateList", [] { return new WLibarary; },
            [api] { return new QSignalSpy(api, &S::sig_getChatBotListReplay); } } },
        { "voice library",
          { "/api/voice/library/getList", [] { return new WVoiceLibPage; },
            [api] { return new QSignalSpy(api, &S::sig_soundLibReplay); } } },
        { "my voices",
          { "/api/voice/myVoice/getList", [] { return new WMyVoicePage; },
            [api] { return new QSignalSpy(api, &S::sig_myVoiceListReplay); } } },
        { "translation history",
          { "/api/translate/getTransHistoryList", [] { return new WHistoryDiaPage; },
            [api] { return new QSignalSpy(api, &S::sig_transHistoryReplay); } } },
        { "saved chats",
          { "/api/chatbot/getChatbotHistoryList", [] { return new WHistoryPage; },
            [api] { return new QSignalSpy(api, &S::sig_chatHistoryReplay); } } },
        { "team list",
          { "/api/teams/getMembers", [] { return new WInvitePage; },
            [api] { return new QSignalSpy(api, &S::sig_searchTeam_replay); } } },
    };
}

QString rowText(int page)
{
    return QStringLiteral("Row of page %1").arg(page);
}

// One row per page, named after the page under every key a list shows.
StandinReply pageOf(const StandinRequest &request)
{
    const int page = request.jsonObject().value(QStringLiteral("pageNo")).toInt();
    const QString text = rowText(page);
    const QJsonObject row { { "id", page },       { "name", text },      { "userName", text },
                            { "chatName", text }, { "voiceName", text }, { "transName", text } };
    return StandinReply::json(QJsonObject {
        { "records", QJsonArray { row } }, { "total", 30 }, { "size", 6 }, { "current", page }, { "pages", 5 } });
}

// Every text the page shows: its visible labels and the cells of its views.
QStringList shownTexts(QWidget *page)
{
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisibleTo(page))
            texts << label->text();
    }
    for (QAbstractItemView *view : page->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (qobject_cast<QHeaderView *>(view) || !model)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString().trimmed();
        }
    }
    return texts;
}

} // namespace

// Quick pager clicks on every paged list, with the replies let through at
// the stand-in in another order than asked: the page shown is always the
// one asked for last.
class TestListReplyOrder : public QObject
{
    Q_OBJECT

    StandinFixture m_fixture;
    StandinServer &m_server = m_fixture.server;

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    void latestPageWins_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("releaseOrder");

        const QList<QPair<const char *, QList<int>>> orders {
            { "newest first", { 3, 2, 1 } },
            { "newest in the middle", { 1, 3, 2 } },
            { "as asked", { 1, 2, 3 } },
        };
        for (const QString &list : pagedLists().keys()) {
            for (const auto &order : orders)
                QTest::addRow("%s, %s", qPrintable(list), order.first) << list << order.second;
        }
    }

    void latestPageWins()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, releaseOrder);

        const PagedList paged = pagedLists().value(list);
        m_server.route(paged.path, pageOf);
        m_server.holdReplies(paged.path);
        const std::unique_ptr<QWidget> page(paged.makePage());
        const std::unique_ptr<QSignalSpy> replies(paged.spyReplies());
        auto *pager = page->findChild<WPageCtlWidget *>();
        QVERIFY(pager);

        // Each ask starts from the event loop: a request that waits in a
        // local loop of the GUI thread lets the next click in, as a user's would.
        std::function<void(int)> ask = [&](int number) {
            if (number > 3)
                return;
            QTimer::singleShot(0, page.get(), [&ask, number] { ask(number + 1); });
            emit pager->sig_changePage(number);
        };
        QTimer::singleShot(0, page.get(), [&ask] { ask(1); });

        // Once all three wait at the stand-in, each answer in turn, the next
        // only after the one before has been delivered.
        int released = 0;
        QTimer releaser;
        releaser.setInterval(5);
        connect(&releaser, &QTimer::timeout, page.get(), [&] {
            const QList<StandinRequest> held = m_server.heldRequests(paged.path);
            if (released == releaseOrder.size() || replies->count() < released
                || held.size() + released < releaseOrder.size())
                return;
            for (int i = 0; i < held.size(); ++i) {
                if (held.at(i).jsonObject().value(QStringLiteral("pageNo")).toInt() == releaseOrder.at(released)) {
                    ++released;
                    QVERIFY(m_server.releaseReply(paged.path, i));
                    return;
                }
            }
        });
        releaser.start();
        QVERIFY(QTest::qWaitFor([&] { return replies->count() == releaseOrder.size(); }, 10000));
        releaser.stop();
        m_server.holdReplies(paged.path, false);
        QTest::qWait(20); // the last queued delivery

        QCOMPARE(pager->currentPage(), 3);
        const QStringList shown = shownTexts(page.get());
        QVERIFY2(shown.contains(rowText(3)), qPrintable(shown.join(QLatin1String(" | "))));
        QVERIFY(!shown.contains(rowText(1)) && !shown.contains(rowText(2)));
    }
};

VORNELLE_TEST_MAIN_GUI(TestListReplyOrder)
#include "tst_listreplyorder.moc"
