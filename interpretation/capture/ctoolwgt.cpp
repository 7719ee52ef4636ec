/*
 * Turns what the user does on the toolbar into signals for its owner. The language lists arrive
 * through callbacks after loadLanguageLists and fill the combos, each item holding a shown name
 * and, as its data, the language code. The target combo shows its chosen item decorated, and
 * m_decoratedIndex remembers which item carries the decoration, so that the plain name can be
 * restored when the choice moves on. Texts that change end in fitContents, because the toolbar's
 * size follows them.
 */
#include "ctoolwgt.h"
#include "ui_ctoolwgt.h"

#include "accountrequests.h"
#include "navigator.h"

#include <QEvent>
#include <QListView>
#include <QPointer>

namespace {

const char kHoverStyle[]
    = "background-color: rgba(181, 181, 181,0);border:none;color:white;background-repeat:no-repeat;";
const char kRestStyle[] = "border:none;background-repeat:no-repeat;";

} // namespace

CToolWgt::CToolWgt(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CToolWgtClass>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Their enter and leave events pass through eventFilter, which swaps the style.
    for (QWidget *button : { static_cast<QWidget *>(ui->copy_btn), static_cast<QWidget *>(ui->refresh_btn),
                             static_cast<QWidget *>(ui->close_btn) })
        button->installEventFilter(this);

    connect(ui->copy_btn, &QPushButton::clicked, this, &CToolWgt::sig_copy);
    connect(ui->refresh_btn, &QPushButton::clicked, this, &CToolWgt::sig_refresh);
    connect(ui->close_btn, &QPushButton::clicked, this, &CToolWgt::sig_close);
    connect(ui->btn_textChange, &QPushButton::clicked, this, &CToolWgt::slot_btnChangeTextClicked);
    // The string form picks the overload that passes the index; some Qt versions have another one
    // that passes the text.
    connect(ui->comboBox_dest, SIGNAL(currentIndexChanged(int)), this, SLOT(slot_dstComboBoxChanged(int)));
    connect(ui->comboBox_src, SIGNAL(currentIndexChanged(int)), this, SLOT(slot_srcComboBoxChanged(int)));
    connect(Navigator::instance(), &Navigator::languageDataChanged, this, &CToolWgt::relabelLanguages);
    // The exchange button between the combos swaps nothing: the two lists differ.

    retranslate();
}

CToolWgt::~CToolWgt() = default;

void CToolWgt::loadLanguageLists()
{
    if (!m_languagesPending)
        return;
    // A plain view, so that the style sheet's item height takes effect.
    ui->comboBox_src->setView(new QListView(ui->comboBox_src));
    ui->comboBox_dest->setView(new QListView(ui->comboBox_dest));

    // A reply may come after the toolbar is gone; the guarded pointer is then null and the list is
    // dropped.
    QPointer<CToolWgt> self(this);
    AccountRequests *requests = AccountRequests::instance();
    requests->getOcrSourceLanguages([self](int code, const QString &msg, std::vector<TranslationLanguage> list) {
        if (self)
            self->fillSourceLanguages(code, msg, list);
    });
    requests->getOcrTargetLanguages([self](int code, const QString &msg, std::vector<TranslationLanguage> list) {
        if (self)
            self->fillTargetLanguages(code, msg, list);
    });
    update();
    // Once per run: a failed list stays empty until the program restarts.
    m_languagesPending = false;
}

// Appends without clearing, so a second successful reply would list the languages twice;
// loadLanguageLists asks only once. Any code but 200 leaves the combo as it was.
void CToolWgt::fillSourceLanguages(int code, const QString &msg, const std::vector<TranslationLanguage> &list)
{
    Q_UNUSED(msg)
    if (code != 200)
        return;
    for (const TranslationLanguage &language : list)
        ui->comboBox_src->addItem(language.name, language.language);
    fitContents();
}

void CToolWgt::fillTargetLanguages(int code, const QString &msg, const std::vector<TranslationLanguage> &list)
{
    Q_UNUSED(msg)
    if (code != 200)
        return;
    for (const TranslationLanguage &language : list)
        ui->comboBox_dest->addItem(language.name, language.language);
    // The first addItem makes item 0 current, but slot_dstComboBoxChanged returns early for it
    // because m_decoratedIndex is already 0. The decoration therefore has to be put on here.
    if (!list.empty())
        ui->comboBox_dest->setItemText(0, decorated(list.front().name));
    fitContents();
}

// Items are matched by language code, so their order and the selection stay. A code that is not
// found, or has an empty name, keeps its present text.
void CToolWgt::relabelLanguages()
{
    const AccountRequests *requests = AccountRequests::instance();
    for (int i = 0; i < ui->comboBox_src->count(); ++i) {
        TranslationLanguage found;
        if (requests->findOcrSourceLanguage(ui->comboBox_src->itemData(i).toString(), found) && !found.name.isEmpty())
            ui->comboBox_src->setItemText(i, found.name);
    }
    for (int i = 0; i < ui->comboBox_dest->count(); ++i) {
        TranslationLanguage found;
        if (requests->findOcrTargetLanguage(ui->comboBox_dest->itemData(i).toString(), found) && !found.name.isEmpty())
            ui->comboBox_dest->setItemText(i, i == m_decoratedIndex ? decorated(found.name) : found.name);
    }
    fitContents();
}

QString CToolWgt::decorated(const QString &name) const
{
    return tr("target language") + QStringLiteral("(%1)").arg(name);
}

// The text is the item as shown, decoration included; the returned code comes from the item's data
// and is never decorated.
QString CToolWgt::targetLanguage(QString *text) const
{
    if (text)
        *text = ui->comboBox_dest->currentText();
    return ui->comboBox_dest->currentData().toString();
}

QString CToolWgt::sourceLanguage(QString *text) const
{
    if (text)
        *text = ui->comboBox_src->currentText();
    return ui->comboBox_src->currentData().toString();
}

void CToolWgt::slot_btnEnable()
{
    ui->btn_textChange->setEnabled(true);
}

// The label decides what the next click does, so after this the next click leads to the source
// view, whatever the state passed in.
void CToolWgt::slot_stateChanged(int state)
{
    Q_UNUSED(state)
    ui->btn_textChange->setText(tr("Source Text"));
    ui->copy_btn->setToolTip(tr("copy translateText"));
    fitContents();
}

void CToolWgt::slot_btnChangeTextClicked()
{
    // Stays disabled until slot_btnEnable, so a second click cannot come in while the first is
    // being served.
    ui->btn_textChange->setEnabled(false);
    const QString label = ui->btn_textChange->text();
    // The label names the view a click leads to, not the one on show: a click on "Source Text"
    // sets mode 0 and leaves "Translate Text" for the way back. The fixed English and Chinese
    // texts are accepted besides the current translation. With any other label the mode stays, yet
    // both signals still go out.
    if (label == QLatin1String("Translate Text") || label == QStringLiteral("译文") || label == tr("Translate Text")) {
        m_textMode = 1;
        ui->btn_textChange->setText(tr("Source Text"));
    } else if (label == QLatin1String("Source Text") || label == QStringLiteral("原文") || label == tr("Source Text")) {
        m_textMode = 0;
        ui->btn_textChange->setText(tr("Translate Text"));
    }
    setCopyToolTip();
    fitContents();
    emit sig_btnChangeTextClicked(m_textMode);
    emit sig_startTranslate();
}

void CToolWgt::slot_dstComboBoxChanged(int index)
{
    if (index == m_decoratedIndex)
        return;
    QComboBox *combo = ui->comboBox_dest;
    const QString marker = tr("target language");
    // Moves the decoration from the old item to the new one. With an untranslated marker, "target
    // language(French)" has its brackets at 15 and 22, so mid(16, 6) gives back "French".
    const QString previous = combo->itemText(m_decoratedIndex);
    if (previous.contains(marker)) {
        const int open = previous.indexOf(QLatin1Char('('));
        const int close = previous.indexOf(QLatin1Char(')'));
        if (open >= 0 && close > open)
            combo->setItemText(m_decoratedIndex, previous.mid(open + 1, close - open - 1));
        m_decoratedIndex = index;
    }
    // An index of -1 means that no item is current, so there is nothing to decorate. The marker
    // test keeps an item from being decorated twice.
    if (index >= 0 && !combo->itemText(index).contains(marker))
        combo->setItemText(index, decorated(combo->itemText(index)));
    fitContents();
    emit sig_dstComboBoxChanged();
}

void CToolWgt::slot_srcComboBoxChanged(int index)
{
    Q_UNUSED(index)
    emit sig_srcComboBoxChanged();
}

// The two frames come before the toolbar's own layout, so that adjustSize works from fresh hints
// at both levels.
void CToolWgt::fitContents()
{
    // New texts reach the layouts' size hints only once they are invalidated.
    ui->frame_language->layout()->invalidate();
    ui->frame_buttons->layout()->invalidate();
    layout()->invalidate();
    adjustSize();
}

void CToolWgt::setCopyToolTip()
{
    ui->copy_btn->setToolTip(m_textMode == 0 ? tr("copy sourceText") : tr("copy translateText"));
}

void CToolWgt::retranslate()
{
    ui->retranslateUi(this);
    setCopyToolTip();
    ui->refresh_btn->setToolTip(tr("recapture"));
    ui->close_btn->setToolTip(tr("close capture"));
    // The decoration's own words are in the new language.
    relabelLanguages();
}

void CToolWgt::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CToolWgt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The style sheet's fonts count from the first show on.
    fitContents();
    // Sent on every show, not just the first, and only after the size has been fitted.
    emit sig_startTranslate();
}

bool CToolWgt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // Replaces the button's whole style sheet. The event is not consumed, so the button still
        // handles it.
        if (auto *button = qobject_cast<QWidget *>(watched))
            button->setStyleSheet(QLatin1String(event->type() == QEvent::Enter ? kHoverStyle : kRestStyle));
    }
    return QWidget::eventFilter(watched, event);
}
