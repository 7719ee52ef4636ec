/*
 * Shows the stored subtitle and translation options and writes each new choice straight back to
 * SystemConfig. The constructor first restores the stored codes into the controls and only then
 * connects the handlers. Check boxes act as exclusive groups through uncheckOthers, colour buttons
 * through selectInRow. Changes to the source line display or the colours are also announced
 * through SubtitleOptionsNotifier, after the new value is stored.
 */
#include "wtranslationpage.h"

#include "ui_wtranslationpage.h"

#include "subtitleoptionsnotifier.h"
#include "systemconfig.h"

#include <QCheckBox>
#include <QEvent>
#include <QSignalBlocker>

namespace {

// What the page shows for colour codes 2 to 7; code 1 is black.
const QColor kSwatches[] = { QColor(0xC9, 0xC9, 0xC9), QColor(0x00, 0xD7, 0xF4), QColor(0x00, 0xA9, 0xFF),
                             QColor(0x6B, 0xFB, 0xCE), QColor(0xF1, 0xDC, 0xA4), QColor(0xD8, 0x85, 0xDF) };

} // namespace

WTranslationPage::WTranslationPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WTranslationPageClass>())
{
    ui->setupUi(this);
    // The order is the meaning: a button's position plus one is the colour code that is stored, so
    // both rows must keep the same order as the swatches.
    m_tlButtons = { ui->ck_tl_1, ui->ck_tl_2, ui->ck_tl_3, ui->ck_tl_4, ui->ck_tl_5, ui->ck_tl_6, ui->ck_tl_7 };
    m_ogButtons = { ui->ck_og_1, ui->ck_og_2, ui->ck_og_3, ui->ck_og_4, ui->ck_og_5, ui->ck_og_6, ui->ck_og_7 };
    // Restoring must write nothing: the handlers come afterwards.
    restore();

    for (WRadioBtn *button : m_tlButtons)
        connect(button, &QPushButton::clicked, this, &WTranslationPage::slot_tl_clicked);
    for (WRadioBtn *button : m_ogButtons)
        connect(button, &QPushButton::clicked, this, &WTranslationPage::slot_og_clicked);
    // stateChanged also fires for changes made by code, unlike the clicked signal of the colour
    // buttons.
    connect(ui->ck_tr_1, &QCheckBox::stateChanged, this, &WTranslationPage::slot_tr1_changed);
    connect(ui->ck_tr_2, &QCheckBox::stateChanged, this, &WTranslationPage::slot_tr2_changed);
    connect(ui->ck_tr_3, &QCheckBox::stateChanged, this, &WTranslationPage::slot_tr3_changed);
    connect(ui->ck_sd_1, &QCheckBox::stateChanged, this, &WTranslationPage::slot_sd1_changed);
    connect(ui->ck_sd_2, &QCheckBox::stateChanged, this, &WTranslationPage::slot_sd2_changed);
}

WTranslationPage::~WTranslationPage() = default;

void WTranslationPage::restore()
{
    const SystemConfig *config = SystemConfig::instance();
    for (const QList<WRadioBtn *> *row : { &m_tlButtons, &m_ogButtons }) {
        // Position 0 is black and position 6 takes kSwatches[5], the last entry; a longer row
        // would need more swatches.
        for (int i = 0; i < row->size(); ++i)
            row->at(i)->setColor(i == 0 ? QColor(0x00, 0x00, 0x00) : kSwatches[i - 1]);
    }
    const int tl = config->getTransTl();
    const int og = config->getTransOg();
    // One index runs over both rows, so they must be equally long. Code 3 marks the button at
    // index 2; a code outside 1 to 7 marks none.
    for (int i = 0; i < m_tlButtons.size(); ++i) {
        m_tlButtons.at(i)->setSelected(tl == i + 1);
        m_ogButtons.at(i)->setSelected(og == i + 1);
    }
    // Any type other than 1 or 2 ticks the third box, and any display code other than 1 ticks the
    // second, so each group starts with a tick.
    const int type = config->getTransTT();
    (type == 1 ? ui->ck_tr_1 : type == 2 ? ui->ck_tr_2 : ui->ck_tr_3)->setChecked(true);
    (config->getTransSD() == 1 ? ui->ck_sd_1 : ui->ck_sd_2)->setChecked(true);
}

void WTranslationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void WTranslationPage::uncheckOthers(const QList<QCheckBox *> &group, QCheckBox *checked)
{
    for (QCheckBox *box : group) {
        if (box == checked)
            continue;
        // The blocker lasts for one pass of the loop, so signals are blocked only around this
        // box's change.
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
}

void WTranslationPage::chooseType(QCheckBox *box, int code)
{
    uncheckOthers({ ui->ck_tr_1, ui->ck_tr_2, ui->ck_tr_3 }, box);
    // The interpretation window reads it when it next starts.
    SystemConfig::instance()->setTransTT(code);
}

void WTranslationPage::chooseDisplay(QCheckBox *box, int code)
{
    // The value is stored before the notification, so a listener that reads the setting in
    // response finds the new code.
    uncheckOthers({ ui->ck_sd_1, ui->ck_sd_2 }, box);
    SystemConfig::instance()->setTransSD(code);
    SubtitleOptionsNotifier::instance()->notifyShowSourceChanged();
}

void WTranslationPage::slot_tr1_changed(int state)
{
    // Only a tick stores a code. Unticking the box reaches this slot too but leaves the stored
    // type as it was.
    if (state == Qt::Checked)
        chooseType(ui->ck_tr_1, 1);
}

void WTranslationPage::slot_tr2_changed(int state)
{
    if (state == Qt::Checked)
        chooseType(ui->ck_tr_2, 2);
}

void WTranslationPage::slot_tr3_changed(int state)
{
    if (state == Qt::Checked)
        chooseType(ui->ck_tr_3, 3);
}

void WTranslationPage::slot_sd1_changed(int state)
{
    // As with the types, an untick neither stores nor announces anything.
    if (state == Qt::Checked)
        chooseDisplay(ui->ck_sd_1, 1);
}

void WTranslationPage::slot_sd2_changed(int state)
{
    if (state == Qt::Checked)
        chooseDisplay(ui->ck_sd_2, 2);
}

int WTranslationPage::selectInRow(const QList<WRadioBtn *> &row, QObject *sender)
{
    // Checked before any mark is touched, so a foreign or null sender leaves the row as it was.
    // The cast pointer is only compared, never dereferenced.
    if (!row.contains(static_cast<WRadioBtn *>(sender)))
        return 0;
    int code = 0;
    for (int i = 0; i < row.size(); ++i) {
        // Every button is set, not just the chosen one, which clears the previous mark. Clicking
        // the third button marks index 2 and returns 3.
        const bool chosen = row.at(i) == sender;
        row.at(i)->setSelected(chosen);
        if (chosen)
            code = i + 1;
    }
    return code;
}

void WTranslationPage::slot_tl_clicked()
{
    // Relies on sender(), so the slot has an effect only when a button of this row triggers it; a
    // plain call gets 0 and stores nothing.
    const int code = selectInRow(m_tlButtons, sender());
    if (code == 0)
        return;
    SystemConfig::instance()->setTransTl(code);
    SubtitleOptionsNotifier::instance()->notifyColoursChanged();
}

void WTranslationPage::slot_og_clicked()
{
    // The same steps for the other row, with its own stored code; both rows share one colour
    // notification.
    const int code = selectInRow(m_ogButtons, sender());
    if (code == 0)
        return;
    SystemConfig::instance()->setTransOg(code);
    SubtitleOptionsNotifier::instance()->notifyColoursChanged();
}
