// The translation history with two pages of rows, and the record window on
// a Chinese conversation: playing, and in each summary state.
#include "shotscenes.h"

#include "conversationid.h"
#include "translatehisitem.h"
#include "windowregistry.h"
#include "wpagectlwidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>

#include <memory>

namespace {

// Creates the two local files of a conversation: a text file in which each Chinese line is
// followed by its English translation, and an audio file of the given size.
void writeRecord(const QString &id, qint64 audioBytes)
{
    QDir().mkpath(ConversationId::dataFolder());
    QFile text(ConversationId::recordPath(id, QStringLiteral(".txt")));
    if (text.open(QIODevice::WriteOnly)) {
        const char *lines[]
            = { "大家好，欢迎参加本周的产品评审会议。", "Hello everyone, welcome to this week's product review.",
                "我们先看一下上个月的用户反馈。",       "Let's first look at last month's user feedback.",
                "大部分用户希望字幕可以更大一些。",     "Most users would like the subtitles to be larger.",
                "下一个版本会加入字号设置。",           "The next release will add a text size setting." };
        for (const char *line : lines)
            text.write(QByteArray(line) + '\n');
    }
    // Opening for writing empties the file and resize then stretches it to audioBytes, so no
    // samples have to be made up.
    QFile audio(ConversationId::recordPath(id, QStringLiteral(".pcm")));
    if (audio.open(QIODevice::WriteOnly))
        audio.resize(audioBytes);
}

void recordScenes(ShotContext &context)
{
    // Created without a parent, so the pointer owns the page and deletes it on the early returns
    // as well.
    std::unique_ptr<QWidget> page(
        WindowRegistry::instance().createPage(WindowRegistry::TranslationHistoryPage, nullptr));
    if (!page)
        return;
    page->resize(717, 573);
    page->move(40, 40);
    page->show();
    auto *table = page->findChild<QTableView *>(QStringLiteral("tableView"));
    page->findChild<QPushButton *>(QStringLiteral("pb_search"))->click();
    context.waitUntil([&] { return table->model()->rowCount() > 0; }, 5000);
    context.settle(300);
    context.shoot(page.get(), QStringLiteral("history"));
    auto *pager = page->findChild<WPageCtlWidget *>(QStringLiteral("widget_page"));
    // Raises the pager's signal directly, as a request for page 2. The wait then follows the
    // pager's own current page, which shows that the request was carried out.
    emit pager->sig_changePage(2);
    context.waitUntil([&] { return pager->currentPage() == 2; }, 5000);
    context.settle(300);
    context.shoot(page.get(), QStringLiteral("history-page2"));

    // findChild sees only what is parented below the page. A record window that stands on its own
    // is found among the top-level widgets instead.
    TranslateHisItem *window = page->findChild<TranslateHisItem *>();
    if (!window) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TranslateHisItem *>(top))
                window = found;
        }
    }
    if (!window)
        return;
    // Pairs each conversation with the name of its picture. The same ids name the record files, so
    // writing, loading and removing all run from this table.
    const struct
    {
        const char *id;
        const char *name;
    } states[] = { { "st-710", "summary-none" },
                   { "st-702", "summary-running" },
                   { "st-701", "summary-done" },
                   { "st-703", "summary-failed" } };
    // Every record is written before the first one is loaded, so that the window finds the text
    // and audio on disk.
    for (const auto &state : states)
        writeRecord(QString::fromLatin1(state.id), 3725000);
    window->move(60, 60);
    for (const auto &state : states) {
        window->loadHistory(QString::fromLatin1(state.id));
        window->show();
        context.settle(400);
        context.shoot(window, QString::fromLatin1(state.name));
    }

    // Playing, a minute in.
    window->loadHistory(QStringLiteral("st-710"));
    context.settle(300);
    window->findChild<QPushButton *>(QStringLiteral("play_btn"))->click();
    auto *slider = window->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    // Imitates a drag: press, move to 64, release. QSlider reports these as pressed, moved and
    // released, which setting the value alone would not do.
    slider->setSliderDown(true);
    slider->setSliderPosition(64);
    slider->setSliderDown(false);
    context.settle(300);
    context.shoot(window, QStringLiteral("playing"));
    // The window is closed before the files it was playing are removed. Removing them leaves none
    // of these records behind for the next language's run.
    window->findChild<QPushButton *>(QStringLiteral("close_btn"))->click();
    for (const auto &state : states) {
        QFile::remove(ConversationId::recordPath(QString::fromLatin1(state.id), QStringLiteral(".txt")));
        QFile::remove(ConversationId::recordPath(QString::fromLatin1(state.id), QStringLiteral(".pcm")));
    }
}

} // namespace

VORNELLE_SHOT_SCENES("records", recordScenes);
