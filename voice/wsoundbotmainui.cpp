#include "wsoundbotmainui.h"

#include "ui_wsoundbotmainui.h"

#include "windowregistry.h"

#include <QEvent>
#include <QMetaObject>
#include <QStackedWidget>

namespace {

// The NavbarType of the first tab; the others follow in order.
constexpr int kFirstTabType = 11;
// The account centre's page codes that land on this page.
constexpr int kTranslationOptionsPage = 1;
constexpr int kVoiceLibraryPage = 2;

} // namespace

WSoundBotMainUi::WSoundBotMainUi(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WSoundBotMainUiClass>())
{
    ui->setupUi(this);
    // The form's white background is painted only with this set.
    setAttribute(Qt::WA_StyledBackground);
    m_tabs = { ui->pb_sound_page1, ui->pb_sound_page2, ui->pb_sound_page3, ui->pb_sound_page4, ui->pb_sound_page5 };
    applyTabTypes();
    markTab(SourceTab);
    ui->stackedWidget->setCurrentIndex(SourceTab);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, [this](int index) {
        if (index == HistoryTab)
            historyPage();
    });
    connect(ui->pb_back, &QPushButton::clicked, this, &WSoundBotMainUi::slot_sound_back);
    connect(ui->pb_back_1, &QPushButton::clicked, this, &WSoundBotMainUi::slot_sound_back);
}

WSoundBotMainUi::~WSoundBotMainUi() = default;

QWidget *WSoundBotMainUi::historyPage()
{
    // It belongs to the interpretation feature; without it the tab stays
    // empty. Built late: it brings a record window of its own.
    if (!m_historyBuilt) {
        m_historyBuilt = true;
        m_history = WindowRegistry::instance().createPage(WindowRegistry::TranslationHistoryPage, ui->history_dia_page);
        if (m_history)
            ui->vl_history->addWidget(m_history);
    }
    return m_history;
}

void WSoundBotMainUi::applyTabTypes()
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setType(kFirstTabType + i);
}

void WSoundBotMainUi::markTab(int tab)
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setSelected(i == tab);
}

int WSoundBotMainUi::currentIndex() const
{
    return ui->stackedWidget->currentIndex();
}

void WSoundBotMainUi::setCurrentTab(int page)
{
    switch (page) {
    case kTranslationOptionsPage:
        markTab(TranslationTab);
        ui->stackedWidget->setCurrentIndex(TranslationTab);
        break;
    case kVoiceLibraryPage:
        markTab(VoiceLibraryTab);
        ui->stackedWidget->setCurrentIndex(VoiceLibraryTab);
        ui->voice_lib_page->refresh();
        break;
    default:
        break;
    }
}

void WSoundBotMainUi::refresh()
{
    ui->pb_sound_page1->click();
}

void WSoundBotMainUi::on_pb_sound_page1_clicked()
{
    markTab(SourceTab);
    ui->stackedWidget->setCurrentIndex(SourceTab);
}

void WSoundBotMainUi::on_pb_sound_page2_clicked()
{
    markTab(TranslationTab);
    ui->stackedWidget->setCurrentIndex(TranslationTab);
}

void WSoundBotMainUi::on_pb_sound_page3_clicked()
{
    markTab(VoiceLibraryTab);
    ui->stackedWidget->setCurrentIndex(VoiceLibraryTab);
    ui->voice_lib_page->refresh();
}

void WSoundBotMainUi::on_pb_sound_page4_clicked()
{
    markTab(MyVoiceTab);
    ui->stackedWidget->setCurrentIndex(MyVoiceTab);
    ui->myVoice_page->refresh();
}

void WSoundBotMainUi::on_pb_sound_page5_clicked()
{
    markTab(HistoryTab);
    // The history page searches with the text it holds before it shows; it
    // is reached by name because it belongs to another feature.
    QWidget *history = historyPage();
    if (history && history->metaObject()->indexOfMethod("on_pb_search_clicked()") >= 0)
        QMetaObject::invokeMethod(history, "on_pb_search_clicked", Qt::DirectConnection);
    ui->stackedWidget->setCurrentIndex(HistoryTab);
}

void WSoundBotMainUi::slot_sound_back()
{
    emit sig_soundBack();
}

void WSoundBotMainUi::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        applyTabTypes();
        update();
    }
    QWidget::changeEvent(event);
}
