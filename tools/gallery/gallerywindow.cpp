/*
 * Builds one scrolling window of sample widgets and can save a picture of each sample. Free
 * helpers make the samples; the constructor lays them out through addSection and registers
 * separate windows through addOwnWindow, and both append to m_specimens. That list drives the row
 * of opening buttons as well as the loop in writeScreenshots, so a separate window must be
 * registered before the button row is built, or it gets no button. setLanguage swaps one
 * application-wide translator, which the destructor takes off again.
 */
#include "gallerywindow.h"

#include "clickwidget.h"
#include "conformpointsdlg.h"
#include "ctcopytip.h"
#include "ctip.h"
#include "framelesswidget.h"
#include "mtextedit.h"
#include "qfakeframe.h"
#include "wcommonedit.h"
#include "wconformdlg.h"
#include "wconformwidget.h"
#include "whistorydelegate.h"
#include "wlabelbutton.h"
#include "wlibmodelwidget.h"
#include "wnavbarbutton.h"
#include "wpagectlwidget.h"
#include "wscrollbar.h"
#include "wtip.h"
#include "wtranslatedelegate.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

// Both ends count: navbarColumn(0, 8) makes nine buttons, of types 0 to 8.
QWidget *navbarColumn(int first, int last)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    for (int type = first; type <= last; ++type) {
        auto *button = new WNavbarButton;
        button->setFixedSize(230, 44);
        button->setType(type);
        // Marks the second button of the column, type 10 for the range 9 to 10. A range of one
        // type would show no selected button.
        button->setSelected(type == first + 1);
        layout->addWidget(button);
    }
    return column;
}

QWidget *tags()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    const QStringList names
        = { QStringLiteral("Work"), QStringLiteral("Study"), QStringLiteral("生活"), QStringLiteral("Travel") };
    for (int i = 0; i < names.size(); ++i) {
        auto *tag = new WLabelButton;
        tag->setData(i, names.at(i));
        tag->setSelected(i == 1);
        layout->addWidget(tag);
    }
    layout->addStretch();
    return row;
}

QWidget *libraryCards()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    for (int i = 0; i < 2; ++i) {
        auto *card = new WLibModelWidget;
        card->setData(i == 0 ? QStringLiteral("Translator") : QStringLiteral("写作助手"),
                      QStringLiteral("Turns what you write into fluent English, keeping names and numbers."), i);
        card->setSelected(i == 1);
        layout->addWidget(card);
    }
    return row;
}

QWidget *homeCards()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // The cards stand from left to right in this order, so type 2 comes first.
    for (int type : { 2, 1, 0 }) {
        auto *card = new ClickWidget;
        card->setFixedSize(240, 150);
        card->setType(type);
        layout->addWidget(card);
    }
    return row;
}

// Only column 0 gets items. Columns 1 and 2 stay empty in the model and are left to the two
// delegates to draw.
QWidget *historyTable()
{
    auto *table = new QTableView;
    // A view does not own its model, so the table is made its parent to delete it.
    auto *model = new QStandardItemModel(3, 3, table);
    model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("View"), QStringLiteral("Open") });
    const QStringList names
        = { QStringLiteral("Weekly meeting"), QStringLiteral("客户电话"), QStringLiteral("Interview") };
    for (int row = 0; row < 3; ++row)
        model->setItem(row, 0, new QStandardItem(names.at(row)));
    table->setModel(model);
    // The page keeps the delegates for the table's life.
    auto *translate = new WTranslateDelegate(table, 2);
    auto *history = new WHistoryDelegate(table, 2);
    // setItemDelegateForColumn() takes no ownership either. The parent set here ties both
    // delegates to the table.
    translate->setParent(table);
    history->setParent(table);
    table->setItemDelegateForColumn(1, translate);
    table->setItemDelegateForColumn(2, history);
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 100);
    table->setColumnWidth(2, 100);
    table->verticalHeader()->setDefaultSectionSize(40);
    // Without tracking, the table gets mouse moves only while a button is held down, so nothing
    // could react to plain hovering.
    table->setMouseTracking(true);
    // The columns take 200 + 100 + 100 = 400 of the 440 pixels, leaving 40 for the row header and
    // the frame. Three rows of 40 take 120 of the 180 in height.
    table->setFixedSize(440, 180);
    // Needs the model in place, because the selection belongs to the model set above.
    table->selectRow(1);
    return table;
}

QWidget *inputs()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    auto *name = new WCommonEdit;
    name->setFixedSize(360, 56);
    name->setIcon(QStringLiteral(":/Kestrin/icon/Setting/account.png"));
    name->lineEdit()->setPlaceholderText(QStringLiteral("Phone or e-mail"));
    auto *password = new WCommonEdit;
    password->setFixedSize(360, 56);
    password->setIcon(QStringLiteral(":/Kestrin/icon/Setting/tools.png"));
    password->lineEdit()->setText(QStringLiteral("secret"));
    password->setPasswordMode();
    password->setFocused(true);
    auto *talk = new MTextEdit;
    talk->setPlaceholderText(QStringLiteral("Type what AI Talk should say"));
    talk->setFixedSize(360, 70);
    layout->addWidget(name);
    layout->addWidget(password);
    layout->addWidget(talk);
    return box;
}

QWidget *smallPieces()
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    auto *list = new QListWidget;
    // The list takes over the new bar and deletes the one it had.
    list->setVerticalScrollBar(new WScrollBar(list));
    // Thirty lines are far more than the fixed height of 140 pixels can show, so the bar has
    // something to scroll.
    for (int i = 1; i <= 30; ++i)
        list->addItem(QStringLiteral("Subtitle line %1").arg(i));
    list->setFixedSize(220, 140);
    auto *frame = new QFakeFrame;
    frame->setFixedSize(160, 140);
    frame->setObjectName(QStringLiteral("fakeFrame"));
    // The id selector keeps the border on the frame itself; a bare rule would also reach the label
    // inside it. The object name must match the selector.
    frame->setStyleSheet(QStringLiteral("#fakeFrame{border:1px dashed #848484;}"));
    auto *frameText = new QLabel(QStringLiteral("QFakeFrame"), frame);
    // The frame has no layout, so the label keeps the place given here.
    frameText->move(40, 60);
    layout->addWidget(list);
    layout->addWidget(frame);
    layout->addStretch();
    return box;
}

} // namespace

// The order matters: grid sections first, then the separate windows, then the buttons made from
// the list. Except for m_conformWidget, which the unique_ptr owns, the widgets end up below this
// window in the parent tree and are deleted with it.
GalleryWindow::GalleryWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Vornelle widget kit"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("galleryContent"));
    content->setStyleSheet(QStringLiteral("#galleryContent{background:#F5F7FA;}"));
    auto *grid = new QGridLayout(content);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto *pager = new WPageCtlWidget;
    pager->setPageInfo(10, 95, 7);
    pager->setFixedWidth(623);

    int row = 0;
    // Captures row by reference, so each ++row moves the next section down. A section spans both
    // columns by default; the two WNavbarButton sections take span 1 to share a row, which is why
    // no ++row stands between them.
    const auto place = [&](const QString &name, QWidget *widget, int column = 0, int span = 2) {
        grid->addWidget(addSection(name, widget), row, column, 1, span);
    };
    place(QStringLiteral("WPageCtlWidget"), pager);
    ++row;
    place(QStringLiteral("WTranslateDelegate-WHistoryDelegate"), historyTable());
    ++row;
    place(QStringLiteral("WNavbarButton-main"), navbarColumn(0, 8), 0, 1);
    auto *otherMenus = new QWidget;
    auto *otherLayout = new QVBoxLayout(otherMenus);
    // Two separate columns, so two buttons look selected in this section: types 10 and 12.
    otherLayout->addWidget(navbarColumn(9, 10));
    otherLayout->addWidget(navbarColumn(11, 16));
    place(QStringLiteral("WNavbarButton-pages"), otherMenus, 1, 1);
    ++row;
    place(QStringLiteral("WLabelButton"), tags());
    ++row;
    place(QStringLiteral("WLibModelWidget"), libraryCards());
    ++row;
    place(QStringLiteral("ClickWidget"), homeCards());
    ++row;
    place(QStringLiteral("WCommonEdit-MTextEdit"), inputs());
    ++row;
    place(QStringLiteral("WScrollBar-QFakeFrame"), smallPieces());
    ++row;

    // Windows of their own.
    auto *tip = new WTip(this);
    tip->setText(QCoreApplication::translate("Vornelle", "The server is abnormal,please contact the administrator"));
    // A gallery toast stays: it is deleted with the gallery, not after 10 s.
    tip->setClock([] { return qint64(0); });
    addOwnWindow(QStringLiteral("WTip"), tip);
    auto *ctip = new CTip(this);
    ctip->setText(QStringLiteral("A long error text from the screen translation that wraps onto a second line "
                                 "when it does not fit"));
    ctip->setClock([] { return qint64(0); });
    addOwnWindow(QStringLiteral("CTip"), ctip);
    auto *copyTip = new CTCopyTip(this);
    copyTip->setText(QStringLiteral("Already copied"));
    copyTip->setClock([] { return qint64(0); });
    addOwnWindow(QStringLiteral("CTCopyTip"), copyTip);
    addOwnWindow(QStringLiteral("WConformDlg"), new WConformDlg(this));
    addOwnWindow(QStringLiteral("ConformPointsDlg"), new ConformPointsDlg(this));
    // A top-level window without a parent, as on the history pages.
    m_conformWidget = std::make_unique<WConformWidget>();
    m_conformWidget->showText(QStringLiteral("Delete the record \"Weekly meeting\"?"));
    m_conformWidget->hide();
    // The list only borrows the pointer. The member keeps the ownership, as there is no parent to
    // delete this window.
    addOwnWindow(QStringLiteral("WConformWidget"), m_conformWidget.get());
    auto *frameless = new FrameLessWidget(this);
    frameless->setObjectName(QStringLiteral("framelessSample"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // Qt draw it.
    frameless->setAttribute(Qt::WA_StyledBackground);
    frameless->setStyleSheet(QStringLiteral("#framelessSample{background:#ffffff;border:1px solid #BEC8D0;}"));
    frameless->resize(320, 200);
    new QLabel(QStringLiteral("Drag inside, resize at the edges"), frameless);
    addOwnWindow(QStringLiteral("FrameLessWidget"), frameless);

    auto *buttons = new QWidget;
    auto *buttonRow = new QGridLayout(buttons);
    int index = 0;
    for (const Specimen &specimen : qAsConst(m_specimens)) {
        if (!specimen.ownWindow)
            continue;
        auto *open = new QPushButton(specimen.name);
        // The lambda needs its own copy of the pointer, since the loop's reference is gone by the
        // time of the click.
        QWidget *window = specimen.widget;
        // With the window as context, the connection ends when that window is destroyed, so a
        // click cannot reach a dead pointer.
        connect(open, &QPushButton::clicked, window, [window] {
            window->show();
            window->raise();
        });
        // Four buttons to a row: the seventh window has index 6 and lands in row 1, column 2.
        buttonRow->addWidget(open, index / 4, index % 4);
        ++index;
    }
    auto *chinese = new QPushButton(QStringLiteral("中文 / English"));
    // A null m_translator stands for English, so the pointer doubles as the state of this switch.
    // If loading Chinese failed, it is still null and the next click tries Chinese again.
    connect(chinese, &QPushButton::clicked, this,
            [this] { setLanguage(m_translator ? QStringLiteral("en") : QStringLiteral("zh_Hans")); });
    // Starts a row below the last button: seven windows give 7 / 4 + 1 = 2.
    buttonRow->addWidget(chinese, index / 4 + 1, 0, 1, 4);
    // Appends to m_specimens as well, so it has to come after the loop over that list. The button
    // row thereby gets its own picture, too.
    grid->addWidget(addSection(QStringLiteral("Windows"), buttons), row, 0, 1, 2);
    resize(1000, 900);
}

// The translator is a child and is still alive here; it leaves the application before the child
// cleanup deletes it.
GalleryWindow::~GalleryWindow()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
}

// The title serves as caption and as file name in writeScreenshots, so it must be unique and hold
// no slash. The list keeps the content and not the section, which leaves the caption out of the
// picture.
QWidget *GalleryWindow::addSection(const QString &title, QWidget *content)
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    auto *caption = new QLabel(title);
    caption->setStyleSheet(QStringLiteral("color:#848484;"));
    layout->addWidget(caption);
    layout->addWidget(content);
    m_specimens.append({ title, content, false });
    return section;
}

// Neither shows the window nor takes ownership; the caller must see to it that the window lives as
// long as the list is used.
void GalleryWindow::addOwnWindow(const QString &name, QWidget *window)
{
    m_specimens.append({ name, window, true });
}

// The old translator goes first in every case, so a failed load leaves the source texts showing. A
// value other than "zh_Hans", such as "fr", counts as English and returns true.
bool GalleryWindow::setLanguage(const QString &language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    if (language != QLatin1String("zh_Hans")) {
        QCoreApplication::processEvents();
        return true;
    }
    m_translator = new QTranslator(this);
    // Looks beside the program, whatever the working directory is.
    if (!m_translator->load(QStringLiteral("zh_Hans.qm"), QCoreApplication::applicationDirPath())) {
        delete m_translator;
        m_translator = nullptr;
        return false;
    }
    QCoreApplication::installTranslator(m_translator);
    // Qt posts the language change to the top-level windows. Handling it here means that a picture
    // taken right after the return shows the new texts.
    QCoreApplication::processEvents();
    return true;
}

// Stops early only if the folder cannot be made. A picture that fails later is noted in the result
// and the rest are still written; files of the same name are replaced.
bool GalleryWindow::writeScreenshots(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool allWritten = true;
    show();
    QCoreApplication::processEvents();
    // Holds just the part of the gallery that fits the window, while the grabs below render each
    // specimen whole, even when it is scrolled out of sight.
    allWritten &= grab().save(folder + QStringLiteral("/gallery.png"));
    for (const Specimen &specimen : qAsConst(m_specimens)) {
        if (specimen.ownWindow) {
            specimen.widget->show();
            QCoreApplication::processEvents();
        }
        const QPixmap picture = specimen.widget->grab();
        // Unlike &&, the &= evaluates its right side each time, so one failure does not keep later
        // pictures from being saved.
        allWritten
            &= !picture.isNull() && picture.save(folder + QLatin1Char('/') + specimen.name + QStringLiteral(".png"));
        // Grid specimens must stay visible for the next call; only separate windows go back to
        // hidden.
        if (specimen.ownWindow)
            specimen.widget->hide();
    }
    return allWritten;
}
