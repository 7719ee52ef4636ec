/*
 * Shows one saved conversation: transcript, audio replay and summary. loadHistory() stops the
 * former replay, sets m_conversationId and fills the window from the files recorded under that id.
 * Replay ties the sink, the open audio file and the slider together through the file position, and
 * m_progressUpdate tells the program's slider moves from the user's. Summary states and texts
 * arrive later from the service and are held against m_conversationId before they change what is
 * shown.
 */
#include "translatehisitem.h"

#include "accountrequests.h"
#include "conformpointsdlg.h"
#include "conversationid.h"
#include "cwebfunction.h"
#include "dialogpanel.h"
#include "filedialogprovider.h"
#include "streamingclients.h"
#include "ui_translatehisitem.h"
#include "windowflagspolicy.h"
#include "wtip.h"

#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>
#include <QTextCodec>
#include <QTextDocument>

#include <limits>

namespace {

// Converts between a byte position in the audio file and the whole seconds of slider and clock.
constexpr int kBytesPerSecond = PcmSink::kBytesPerSecond;
// retranslate() relies on the combo box holding these entries in this order.
// slot_comboCurentTextChanged() removes "px" and reads the rest as a number, so a translation must
// still leave a plain number.
const char *const kSizes[] = {
    QT_TRANSLATE_NOOP("TranslateHisItem", "9px"),  QT_TRANSLATE_NOOP("TranslateHisItem", "10px"),
    QT_TRANSLATE_NOOP("TranslateHisItem", "11px"), QT_TRANSLATE_NOOP("TranslateHisItem", "12px"),
    QT_TRANSLATE_NOOP("TranslateHisItem", "13px"), QT_TRANSLATE_NOOP("TranslateHisItem", "14px"),
    QT_TRANSLATE_NOOP("TranslateHisItem", "15px"), QT_TRANSLATE_NOOP("TranslateHisItem", "16px"),
};
constexpr int kDefaultSize = 2; // "11px"

void setPointSize(QWidget *widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

// Text mode turns CRLF into LF. The ok flag tells an empty file from one that cannot be opened,
// since both give an empty string.
QString readUtf8(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = !path.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text);
    return *ok ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TranslateHisItem::TranslateHisItem(QWidget *parent)
    : FrameLessWidget(parent)
    , ui(std::make_unique<Ui::TranslateHisItemClass>())
    , m_audioOutput(PcmSink::create())
{
    // Every 8-bit conversion and text stream without an explicit encoding
    // reads and writes UTF-8 from here on.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    ui->setupUi(this);
    setOptions(true, 1, false);
    // Managed by the window manager, so that the dialogs it opens can be
    // stacked above it.
    setWindowFlags(windowFlags() | Qt::Window | WindowFlagsPolicy::frameless() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);

    for (const char *size : kSizes)
        ui->comboBox->addItem(tr(size));
    // Set before currentTextChanged is connected, so the slot does not run here and both fonts are
    // set by hand to the matching 11.
    ui->comboBox->setCurrentIndex(kDefaultSize);
    setPointSize(ui->translate_text, 11);
    setPointSize(ui->summary_text, 11);
    ui->translate_text->setReadOnly(true);
    ui->summary_text->setReadOnly(true);

    connect(ui->play_btn, &QPushButton::clicked, this, &TranslateHisItem::slot_playBtnClicked);
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &TranslateHisItem::slot_sliderChanged);
    connect(ui->min_btn, &QPushButton::clicked, this, &TranslateHisItem::slot_minBtnClicked);
    connect(ui->close_btn, &QPushButton::clicked, this, &TranslateHisItem::slot_closeBtnClicked);
    connect(ui->export_btn, &QPushButton::clicked, this, &TranslateHisItem::slot_exportBtnClicked);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &TranslateHisItem::slot_comboCurentTextChanged);
    connect(ui->btn_summary, &QPushButton::clicked, this, &TranslateHisItem::slot_summaryBtnClicked);
    connect(m_audioOutput.get(), &PcmSink::stateChanged, this, &TranslateHisItem::slot_audioStateChanged);
    connect(m_audioOutput.get(), &PcmSink::notify, this, &TranslateHisItem::slot_notifyFunc);
    // Without a push client the transcript and the replay still work; only the summary pushes and
    // messages stay away.
    if (CWebFunction *push = StreamingClients::instance()->webFunction()) {
        connect(push, &CWebFunction::sig_sendSummaryText, this, &TranslateHisItem::GetSummaryText);
        connect(push, &CWebFunction::sig_summaryStatusChange, this, &TranslateHisItem::slot_summaryBtnStatusChange);
        connect(push, &CWebFunction::showMessage, this, &TranslateHisItem::slot_showMessage);
        connect(push, &CWebFunction::ShowRechargePointsWindow, this, &TranslateHisItem::slot_showConformPoinsDlg);
    }

    setPlayMark(false);
    applySummaryButton(SummaryButton::Default, true);
    resize(800, 652);
    setCursor(Qt::ArrowCursor);
}

TranslateHisItem::~TranslateHisItem()
{
    // Members are destroyed in reverse order of declaration, so m_pcmFile goes before
    // m_audioOutput. The sink has to stop reading it here, while both still exist.
    releaseAudio();
}

// ---- Loading ---------------------------------------------------------------

void TranslateHisItem::loadHistory(const QString &conversationId)
{
    // The output may still be reading the previous record: it lets go first.
    releaseAudio();
    // Set before the loading below, which reads it; from here on a late summary reply for the
    // former conversation no longer matches.
    m_conversationId = conversationId;
    ui->translate_text->clear();
    ui->summary_text->clear();
    m_summaryText.clear();
    applySummaryButton(SummaryButton::Default, true);
    loadTranscript();

    const QString path = ConversationId::recordPath(conversationId, QStringLiteral(".pcm"));
    // setFileName() needs a closed file, which releaseAudio() has seen to.
    m_pcmFile.setFileName(path);
    // An id that is no plain name gives an empty path and counts as no audio, like a missing or
    // unreadable file.
    if (path.isEmpty() || !m_pcmFile.exists() || !m_pcmFile.open(QIODevice::ReadOnly)) {
        showNoLocalAudio();
        return;
    }
    m_pcmPath = path;
    m_hasLocalAudio = true;
    // Rounded down: a recording of 3.9 seconds shows a total of 00:03, and the slider runs from 0
    // to 3.
    const qint64 seconds = m_pcmFile.size() / kBytesPerSecond;
    ui->label_total->setText(formatDuration(seconds));
    // Both calls can emit valueChanged; the flag keeps slot_sliderChanged() from taking that for a
    // move by the user and seeking in the file.
    m_progressUpdate = true;
    ui->horizontalSlider->setRange(0, int(qMin<qint64>(seconds, std::numeric_limits<int>::max())));
    ui->horizontalSlider->setValue(0);
    m_progressUpdate = false;
    // Written here as well, because setValue(0) emits nothing when the slider already stands at 0.
    ui->label_start->setText(formatDuration(0));
    ui->play_btn->setEnabled(true);
    requestSummaryState();
}

void TranslateHisItem::loadTranscript()
{
    if (m_conversationId.isEmpty())
        return;
    bool ok = false;
    QString text = readUtf8(ConversationId::recordPath(m_conversationId, QStringLiteral(".txt")), &ok);
    // The record ends each sentence with a line feed, and the last one would show as an empty
    // paragraph: "A\nB\n" makes three paragraphs, "A\nB" two.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Must be set before the placeholder is chosen. A file that exists but is empty counts as
    // found and shows no message.
    m_transcriptFound = ok;
    showTranscriptPlaceholder();
    // One paragraph per line: source and translation alternate as written.
    ui->translate_text->setPlainText(text);
}

// Kept apart from the loading, so that retranslate() can renew the message without reading the
// file again. The view shows it only while it holds no text.
void TranslateHisItem::showTranscriptPlaceholder()
{
    ui->translate_text->setPlaceholderText(
        m_transcriptFound ? QString() : tr("There is no transcript of this conversation on this computer."));
}

void TranslateHisItem::releaseAudio()
{
    // A paused sink is stopped as well: otherwise slot_playBtnClicked() would find it suspended
    // and resume it instead of starting it on the new file. The stop comes before the close
    // because the sink reads from that file.
    if (m_audioOutput->state() != PcmSink::StoppedState)
        m_audioOutput->stop();
    m_pcmFile.close();
    setPlayMark(false);
}

void TranslateHisItem::showNoLocalAudio()
{
    // The empty path makes slot_playBtnClicked() return at once, and the range of 0 to 0 leaves
    // the slider nowhere to go.
    m_pcmPath.clear();
    m_hasLocalAudio = false;
    m_progressUpdate = true;
    ui->horizontalSlider->setRange(0, 0);
    m_progressUpdate = false;
    ui->label_start->setText(formatDuration(0));
    ui->label_total->setText(tr("no local audio"));
    ui->play_btn->setEnabled(false);
}

// Hours appear from 3600 seconds on: 3599 gives "59:59", 3600 gives "01:00:00" and 3725 gives
// "01:02:05".
QString TranslateHisItem::formatDuration(qint64 s)
{
    // Pads to at least two digits and cuts nothing off, so 100 hours keep three.
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const qint64 minutes = (s % 3600) / 60;
    if (s < 3600)
        return QStringLiteral("%1:%2").arg(two(minutes), two(s % 60));
    return QStringLiteral("%1:%2:%3").arg(two(s / 3600), two(minutes), two(s % 60));
}

// ---- Replay ----------------------------------------------------------------

void TranslateHisItem::setPlayMark(bool playing)
{
    // The property is also the state that slot_playBtnClicked() reads. Qt does not apply style
    // sheet rules again when a property changes, so the button is unpolished and polished to take
    // on its new look.
    ui->play_btn->setProperty("play", playing);
    ui->play_btn->style()->unpolish(ui->play_btn);
    ui->play_btn->style()->polish(ui->play_btn);
}

void TranslateHisItem::slot_playBtnClicked()
{
    if (m_pcmPath.isEmpty() || !m_pcmFile.isOpen())
        return;
    ui->play_btn->setEnabled(false);
    // The button's mark decides, not the sink's state: marked means playing, so this press pauses.
    if (ui->play_btn->property("play").toBool()) {
        setPlayMark(false);
        m_audioOutput->suspend();
    } else {
        setPlayMark(true);
        // A paused sink goes on where it was. In other states it is started on the file and reads
        // from the current position: the beginning after loading, or the place the slider was
        // moved to.
        if (m_audioOutput->state() == PcmSink::SuspendedState) {
            m_audioOutput->resume();
        } else {
            m_audioOutput->setNotifyInterval(1000);
            m_audioOutput->start(&m_pcmFile);
        }
    }
    ui->play_btn->setEnabled(true);
}

void TranslateHisItem::slot_audioStateChanged(PcmSink::State state)
{
    // Idle is the one state handled here; pauses and stops set the play mark where they are asked
    // for.
    if (state != PcmSink::IdleState)
        return;
    // Played to the end: the next press starts from the beginning.
    ui->play_btn->setEnabled(false);
    m_audioOutput->stop();
    setPlayMark(false);
    m_pcmFile.seek(0);
    m_progressUpdate = true;
    ui->horizontalSlider->setValue(0);
    m_progressUpdate = false;
    ui->play_btn->setEnabled(true);
}

void TranslateHisItem::slot_notifyFunc()
{
    if (!m_pcmFile.isOpen())
        return;
    // The clock follows the replay; only the user's moves reposition it.
    m_progressUpdate = true;
    // Two and a half seconds into the file the slider stands at 2. The change runs
    // slot_sliderChanged(), which writes the clock and then leaves because of the flag.
    ui->horizontalSlider->setValue(int(m_pcmFile.pos() / kBytesPerSecond));
    m_progressUpdate = false;
    update();
}

void TranslateHisItem::slot_sliderChanged(int value)
{
    // The clock is written before the flag is looked at, so it follows the program's moves as well
    // as the user's.
    ui->label_start->setText(formatDuration(value));
    if (m_progressUpdate || !m_pcmFile.isOpen())
        return;
    // Whole seconds keep the position on a sample boundary. The product is formed in 64 bits, as a
    // long recording can pass the range of int.
    m_pcmFile.seek(qMin(qint64(value) * kBytesPerSecond, m_pcmFile.size()));
}

// ---- Tool bar ----------------------------------------------------------------

void TranslateHisItem::slot_minBtnClicked()
{
    showMinimized();
}

void TranslateHisItem::slot_closeBtnClicked()
{
    ui->btn_summary->setEnabled(true);
    ui->play_btn->setEnabled(m_hasLocalAudio);
    // Closing only hides the window, so a running replay would go on sounding. A paused one stays
    // paused until loadHistory() releases it.
    if (m_audioOutput->state() == PcmSink::ActiveState) {
        m_audioOutput->stop();
        setPlayMark(false);
    }
    close();
}

void TranslateHisItem::slot_exportBtnClicked()
{
    exportTranscript();
}

void TranslateHisItem::slot_comboCurentTextChanged(const QString &text)
{
    QString number = text;
    number.remove(QStringLiteral("px"));
    bool ok = false;
    // "13px" becomes 13. Text that leaves no positive number changes neither font.
    const int points = number.trimmed().toInt(&ok);
    if (!ok || points <= 0)
        return;
    setPointSize(ui->translate_text, points);
    // Both texts are set again in the new size, the transcript from its file and the summary from
    // m_summaryText.
    ui->translate_text->clear();
    loadTranscript();
    setPointSize(ui->summary_text, points);
    if (!m_summaryText.isEmpty())
        showSummary(m_summaryText);
    update();
}

void TranslateHisItem::exportTranscript()
{
    bool ok = false;
    const QString source = ConversationId::recordPath(m_conversationId, QStringLiteral(".txt"));
    // Leaves before the dialog opens, so nobody is asked for a file name when there is nothing to
    // export.
    if (source.isEmpty() || !QFile::exists(source))
        return;
    QString text = readUtf8(source, &ok);
    if (!ok)
        return;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // The document turns the plain text into HTML, one paragraph per line with special characters
    // escaped. That HTML is what the ".doc" file holds.
    QTextDocument document;
    document.setPlainText(text);

    const QString target = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/DOCX_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))
        + QStringLiteral(".doc");
    const QString path
        = FileDialogProvider::instance()->getSaveFileName(this, tr("Save File"), target, tr("Docxs (*.doc)"));
    if (path.isEmpty())
        return;
    // The head names its character set, so word processors read Chinese right;
    // a failed write leaves any earlier file as it was.
    QSaveFile file(path);
    // The first step that fails skips the rest. QSaveFile writes to a temporary file that takes
    // the target's name only at commit(); without it the temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toHtml(QByteArrayLiteral("utf-8")).toUtf8()) < 0
        || !file.commit()) {
        WTip::showMessage(this, tr("The transcript could not be saved to %1.").arg(path));
    }
}

// ---- Summary -----------------------------------------------------------------

void TranslateHisItem::requestSummaryState()
{
    if (m_conversationId.isEmpty())
        return;
    // The guarded pointer turns null when the window is destroyed, and the id is copied, so the
    // reply can be checked however late it comes.
    QPointer<TranslateHisItem> self(this);
    const QString id = m_conversationId;
    AccountRequests::instance()->getTranHistory(id,
                                                [self, id](int code, const QString &msg, const SummaryStatus &state) {
                                                    // A late reply of a conversation no longer shown says nothing here.
                                                    if (self && self->m_conversationId == id)
                                                        self->onSummaryStatusReply(code, msg, state);
                                                });
}

void TranslateHisItem::onSummaryStatusReply(int code, const QString &msg, const SummaryStatus &state)
{
    Q_UNUSED(msg)
    if (code != 200)
        return;
    m_serviceLabel = state.summaryStatusName;
    // Above 0 the button is locked and the service's summary is shown. At 0 or below only the
    // label changes: the button stays enabled or disabled as it was, and so does the summary text.
    if (state.summaryStatus > 0) {
        applySummaryButton(SummaryButton::ServiceLabel, false);
        m_summaryText = state.summary;
        showSummary(m_summaryText);
    } else {
        applySummaryButton(SummaryButton::ServiceLabel, ui->btn_summary->isEnabled());
    }
}

void TranslateHisItem::slot_summaryBtnClicked()
{
    if (m_conversationId.isEmpty())
        return;
    // Set before the request goes out, so a status that arrives during the call is not dropped as
    // belonging to no request.
    m_summaryRequestedFor = m_conversationId;
    if (CWebFunction *push = StreamingClients::instance()->webFunction())
        push->startGptSummary(m_conversationId);
}

void TranslateHisItem::slot_summaryBtnStatusChange(int status)
{
    if (m_summaryRequestedFor.isEmpty())
        return;
    if (m_summaryRequestedFor != m_conversationId) {
        // The summary asked for belongs to a conversation no longer shown:
        // what the one shown has is the service's to say.
        if (status == 2)
            requestSummaryState();
        // 2 and -1 end the wait. With A asked for and B shown, a 2 asks for B's state and forgets
        // A; a 1 changes nothing and keeps A, so its later pushes count if the user goes back to
        // it.
        if (status == 2 || status == -1)
            m_summaryRequestedFor.clear();
        return;
    }
    switch (status) {
    case 1:
        applySummaryButton(SummaryButton::InSummary, false);
        break;
    case 2:
        // The requested id is kept here, because GetSummaryText() accepts a text only while it is
        // set and clears it then.
        applySummaryButton(SummaryButton::Already, ui->btn_summary->isEnabled());
        break;
    case -1:
        applySummaryButton(SummaryButton::Retry, true);
        // The failed request is over; pressing the button again sets the id anew.
        m_summaryRequestedFor.clear();
        break;
    default:
        break;
    }
}

void TranslateHisItem::GetSummaryText(const QString &text)
{
    if (m_summaryRequestedFor.isEmpty() || m_summaryRequestedFor != m_conversationId)
        return;
    // One text per request: further texts and states are ignored until a summary is asked for
    // again.
    m_summaryRequestedFor.clear();
    ui->btn_summary->setEnabled(false);
    m_summaryText = text;
    showSummary(text);
}

void TranslateHisItem::showSummary(const QString &text)
{
    ui->summary_text->clear();
    ui->summary_text->setPlainText(text);
}

void TranslateHisItem::applySummaryButton(SummaryButton state, bool enabled)
{
    // The state is remembered so that the overload without arguments can write the text again
    // after a language change.
    m_summaryButton = state;
    ui->btn_summary->setEnabled(enabled);
    applySummaryButton();
}

void TranslateHisItem::applySummaryButton()
{
    QString text;
    switch (m_summaryButton) {
    case SummaryButton::Default:
        text = tr("summary");
        break;
    case SummaryButton::ServiceLabel:
        // The service's label is shown as it came, untranslated; an empty one falls back to the
        // default text.
        text = m_serviceLabel.isEmpty() ? tr("summary") : m_serviceLabel;
        break;
    case SummaryButton::InSummary:
        text = tr("In Summary");
        break;
    case SummaryButton::Already:
        text = tr("Already Summary");
        break;
    case SummaryButton::Retry:
        text = tr("Retry Summary");
        break;
    }
    ui->btn_summary->setText(text);
}

void TranslateHisItem::slot_showMessage(const QString &msg)
{
    WTip::showMessage(this, msg.isEmpty() ? tr("The server is abnormal,please contact the administrator") : msg);
}

void TranslateHisItem::slot_showConformPoinsDlg(const QString &msg)
{
    ConformPointsDlg::ask(this, msg);
}

// ---- Look --------------------------------------------------------------------

void TranslateHisItem::retranslate()
{
    // New item texts can make the combo box emit currentTextChanged, and its slot would set the
    // fonts and read the transcript again.
    const QSignalBlocker blocker(ui->comboBox);
    const int current = ui->comboBox->currentIndex();
    for (int i = 0; i < ui->comboBox->count(); ++i)
        ui->comboBox->setItemText(i, tr(kSizes[i]));
    ui->comboBox->setCurrentIndex(current);
    applySummaryButton();
    if (m_conversationId.isEmpty())
        return;
    // The form's placeholders would hide what is loaded.
    ui->label_start->setText(formatDuration(ui->horizontalSlider->value()));
    ui->label_total->setText(m_hasLocalAudio ? formatDuration(m_pcmFile.size() / kBytesPerSecond)
                                             : tr("no local audio"));
    showTranscriptPlaceholder();
}

void TranslateHisItem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This writes the form's own texts, so retranslate() has to come after it to put back
        // those set at run time.
        ui->retranslateUi(this);
        retranslate();
    }
    FrameLessWidget::changeEvent(event);
}

void TranslateHisItem::paintEvent(QPaintEvent *)
{
    // Leaves a margin of 2 pixels on each side: a window of 800 by 652 gets a panel of 796 by 648.
    DialogPanel::paint(this, QRect(2, 2, width() - 4, height() - 4), 4, 1, 2);
}
