/*
 * Applies text size, language and feedback from one settings page. The four size buttons go
 * through chooseSize and the field through customSizeChanged; both store the custom flag and the
 * size in SystemConfig before Navigator announces the change. A language choice goes to Navigator,
 * and feedback goes to the service, whose answer returns through a signal shared with other
 * requests. Stored values are put into the widgets in the constructor, and its order of
 * connections decides which of them trigger a change.
 */
#include "wgerenalpage.h"

#include "navigator.h"
#include "replay_type.h"
#include "settinginterfacebussiness.h"
#include "systemconfig.h"
#include "ui_wgerenalpage.h"
#include "wtip.h"

#include <QEvent>
#include <QIntValidator>
#include <QListView>
#include <QStyle>
#include <QTimer>

namespace {

// Read when a page is built, so a new value affects only pages made afterwards.
int customRestoreDelay = 2000;

constexpr int kSmallestCustomSize = 12;
constexpr int kLargestCustomSize = 32;

} // namespace

WGerenalPage::WGerenalPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WGerenalPageClass>())
{
    ui->setupUi(this);
    ui->comboBox->setView(new QListView(ui->comboBox));
    ui->comboBox->addItem(QStringLiteral("English"));
    ui->comboBox->addItem(QStringLiteral("中文"));
    SystemConfig *config = SystemConfig::instance();
    // Any stored language other than 0 selects the second entry. The index signal is connected
    // further down, so this does not switch the language.
    if (config->getLanguage() != 0)
        ui->comboBox->setCurrentIndex(1);

    // The validator lets unfinished input through, such as the 1 of 16, so customSizeChanged
    // checks the range itself.
    ui->le_custom->setValidator(new QIntValidator(12, 36, ui->le_custom));
    connect(ui->le_custom, &QLineEdit::textChanged, this, &WGerenalPage::customSizeChanged);

    if (config->getFontCustom() == 1) {
        // With the page as context, the timer is dropped if the page goes first.
        QTimer::singleShot(customRestoreDelay, this, [this] {
            const int size = SystemConfig::instance()->getFontSize();
            // This passes through customSizeChanged, so a stored size from 12 to 32 is announced
            // to listeners once more.
            ui->le_custom->setText(QString::number(size));
            setSelected(ui->le_custom, true);
            selectFontButton(0);
            lastCustomSize = size;
        });
    } else {
        // A stored size other than 12, 16, 20 or 24 marks no button.
        selectFontButton(config->getFontSize());
        setSelected(ui->le_custom, false);
    }

    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WGerenalPage::slot_comboxIndexChange);
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_common_replay, this,
            &WGerenalPage::slot_common_replay);
}

WGerenalPage::~WGerenalPage() = default;

void WGerenalPage::setCustomRestoreDelay(int ms)
{
    customRestoreDelay = ms;
}

void WGerenalPage::setSelected(QWidget *widget, bool selected)
{
    widget->setProperty("sel", selected);
    // A style sheet is not matched again when a dynamic property changes; unpolish and polish make
    // the new "sel" value take effect.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void WGerenalPage::selectFontButton(int size)
{
    const struct
    {
        QWidget *button;
        int size;
    } buttons[] = { { ui->pb_12, 12 }, { ui->pb_16, 16 }, { ui->pb_20, 20 }, { ui->pb_24, 24 } };
    // Size 0 matches no entry and so clears all four marks, which is how a custom size is shown.
    for (const auto &entry : buttons)
        setSelected(entry.button, entry.size == size);
}

void WGerenalPage::chooseSize(int size)
{
    selectFontButton(size);
    setSelected(ui->le_custom, false);
    SystemConfig *config = SystemConfig::instance();
    // Both values are stored before the notification, so a listener that reads the configuration
    // finds the new size.
    config->setFontCustom(0);
    config->setFontSize(size);
    Navigator::instance()->notifyFontChange(size);
}

void WGerenalPage::on_pb_12_clicked()
{
    chooseSize(12);
}

void WGerenalPage::on_pb_16_clicked()
{
    chooseSize(16);
}

void WGerenalPage::on_pb_20_clicked()
{
    chooseSize(20);
}

void WGerenalPage::on_pb_24_clicked()
{
    chooseSize(24);
}

// With 16 accepted last, 33 is replaced by 16 again, while 1 only takes the mark off the field.
// Nothing is stored for a size below 12, so the user can go on typing.
void WGerenalPage::customSizeChanged(const QString &text)
{
    if (text.isEmpty()) {
        setSelected(ui->le_custom, false);
        return;
    }
    bool ok = false;
    int size = text.toInt(&ok, 10);
    if (!ok)
        size = 0;
    if (size >= kSmallestCustomSize && size <= kLargestCustomSize) {
        setSelected(ui->le_custom, true);
        selectFontButton(0);
        lastCustomSize = size;
        SystemConfig *config = SystemConfig::instance();
        config->setFontCustom(1);
        config->setFontSize(size);
        Navigator::instance()->notifyFontChange(size);
    } else if (size > kLargestCustomSize) {
        // Runs this rule again on the last accepted size.
        ui->le_custom->setText(QString::number(lastCustomSize));
    } else {
        setSelected(ui->le_custom, false);
    }
}

void WGerenalPage::slot_comboxIndexChange(int index)
{
    // A combo box reports -1 when it has no current entry.
    if (index != 0 && index != 1)
        return;
    Navigator::instance()->switchLanguage(index);
    Navigator::instance()->refreshSettingWindow();
}

void WGerenalPage::on_pb_send_clicked()
{
    const QString text = ui->textEdit->toPlainText();
    if (text.isEmpty())
        return;
    SettingInterfaceBussiness::instance()->feedBackReq(text);
}

void WGerenalPage::slot_common_replay(int type, bool ok, const QString &msg)
{
    // Replies to other requests arrive on the same signal and are ignored here.
    if (type != Replay_Feedback)
        return;
    if (ok) {
        ui->textEdit->clear();
        WTip::showMessage(this, tr("Send Ok"));
    } else {
        // The text stays in the field after a failure, so it can be sent again.
        WTip::showMessage(this, msg);
    }
}

void WGerenalPage::showEvent(QShowEvent *event)
{
    const int language = SystemConfig::instance()->getLanguage() == 0 ? 0 : 1;
    // The language may have changed since the page was last shown. Setting the index it already
    // has emits nothing, so an unchanged language is not switched again.
    ui->comboBox->setCurrentIndex(language);
    QWidget::showEvent(event);
}

void WGerenalPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
