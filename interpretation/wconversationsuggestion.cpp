/*
 * Shows suggestion text that the Translation client streams in pieces, in a frameless, translucent
 * window that paints its own background. Pieces are appended until an end mark arrives, and the
 * next piece then starts a fresh text. The close button empties the view and switches the
 * assistant off before closing, and the close event hides the window and reports it. Sign-out
 * hides and empties it without that report.
 */
#include "wconversationsuggestion.h"

#include "ui_wconversationsuggestion.h"

#include "kitstyle.h"
#include "streamingclients.h"
#include "translation.h"
#include "wscrollbar.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

WConversationSuggestion::WConversationSuggestion(QWidget *parent)
    : FeatureWindow(-1, parent)
    , ui(std::make_unique<Ui::ConversationSuggestion>())
{
    ui->setupUi(this);
    setOptions(true, 1, false);
    ui->plainTextEdit->setReadOnly(true);
    ui->plainTextEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui->plainTextEdit->setCenterOnScroll(true);
    ui->plainTextEdit->setVerticalScrollBar(new WScrollBar(ui->plainTextEdit));
    ui->plainTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->plainTextEdit->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    connect(ui->plainTextEdit, &QPlainTextEdit::textChanged, this, &WConversationSuggestion::onTextChanged);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->minBtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->closeBtn, &QPushButton::clicked, this, &WConversationSuggestion::closeCBtnClicked);
    // The connection is made here and not tried again, so the client has to exist before this
    // window is built.
    if (Translation *client = StreamingClients::instance()->translation())
        connect(client, &Translation::conversationGuideReceived, this, &WConversationSuggestion::onGuideReceived);
    m_messageFinished = false;
    retranslate();
    // Starts on top: the toggle runs once from "not on top".
    on_pb_lock_clicked();
    // Its native window exists from here on, hidden.
    show();
    hide();
}

WConversationSuggestion::~WConversationSuggestion() = default;

void WConversationSuggestion::setPlaceholder()
{
    ui->plainTextEdit->setPlaceholderText(
        tr("I am a AI Conversation Assistant. I will give you suggestions in real time based on the chat content "
           "of both parties in the conversation."));
}

void WConversationSuggestion::retranslate()
{
    ui->retranslateUi(this);
    setPlaceholder();
}

QString WConversationSuggestion::text() const
{
    return ui->plainTextEdit->toPlainText();
}

// m_messageFinished can stay as it is: the next piece either goes into the empty view or clears it
// once more, with the same result.
void WConversationSuggestion::clearText()
{
    ui->plainTextEdit->clear();
}

void WConversationSuggestion::onGuideReceived(const QString &message, int type)
{
    QPlainTextEdit *view = ui->plainTextEdit;
    if (type == 0) {
        // The clearing waits for the next piece, so a finished suggestion stays readable. Pieces
        // "Hel" and "lo" and an end mark leave "Hello" and a line break; a following "Hi" replaces
        // it all. Types other than 0 and 1 are ignored.
        if (m_messageFinished) {
            view->clear();
            m_messageFinished = false;
        }
        view->insertPlainText(message);
    } else if (type == 1) {
        view->insertPlainText(QStringLiteral("\n"));
        m_messageFinished = true;
    }
}

void WConversationSuggestion::closeCBtnClicked()
{
    ui->plainTextEdit->clear();
    setPlaceholder();
    Translation *client = StreamingClients::instance()->translation();
    // A client that is not running is not told. The switch-off comes before close(), hence before
    // receivers of showStateChanged react.
    if (client && client->isRunning())
        client->configAssistant(false);
    close();
}

// Connected by its name through setupUi, so renaming the slot or the button breaks the click. The
// current state is read from the window flags; no member holds it.
void WConversationSuggestion::on_pb_lock_clicked()
{
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowStaysOnTopHint, !onTop);
    KitStyle::setStyleProperty(ui->pb_lock, "lock", !onTop);
    // Changing the flags hides the window.
    show();
}

void WConversationSuggestion::setFontSize(int size)
{
    // Stored before the document's font changes, because onTextChanged restores whatever size is
    // stored here.
    m_fontSize = size;
    QFont font = ui->plainTextEdit->document()->defaultFont();
    font.setPointSize(size);
    ui->plainTextEdit->document()->setDefaultFont(font);
    if (!m_fontSizeSet) {
        m_fontSizeSet = true;
        setPlaceholder();
    }
}

void WConversationSuggestion::onTextChanged()
{
    QTextDocument *document = ui->plainTextEdit->document();
    // With a stored size of 12 and a document font of 9, the first text change sets 12 and later
    // ones return here.
    if (document->defaultFont().pointSize() == m_fontSize)
        return;
    QFont font = document->defaultFont();
    font.setPointSize(m_fontSize);
    document->setDefaultFont(font);
}

void WConversationSuggestion::closeEvent(QCloseEvent *event)
{
    FeatureWindow::closeEvent(event);
    // Hidden before the signal, so receivers that check visibility find the window gone.
    hide();
    emit showStateChanged();
}

void WConversationSuggestion::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    // Black at 204 of 255, which is 80% opaque. The area outside the rounded path stays clear
    // because of the translucent background attribute.
    painter.fillPath(path, QColor(0, 0, 0, 204));
}

void WConversationSuggestion::signOut()
{
    // Hidden directly: the conversation is over, no state change to report.
    hide();
    clearText();
}
