/*
 * Turns typed text into speech in a chosen voice, to be played at once or saved as an MP3. Play
 * and Export both send the text and voice code through AccountRequests, read the answer as a
 * SpeechReply and share showFailure when it holds no audio. Playback runs from a temporary file
 * held in m_playing, which has to outlast the player's use of it, so replacing, stopping and
 * destroying keep a strict order. A separate path, started by a hot key, puts the VoiceMeeter
 * devices into SystemConfig and stops the live speech client. Closing the window stops that client
 * too.
 */
#include "wspeechgenerationui.h"

#include "accountrequests.h"
#include "conformpointsdlg.h"
#include "filedialogprovider.h"
#include "kitstyle.h"
#include "navig_type.h"
#include "navigator.h"
#include "speechreply.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "voicechoice.h"
#include "voicecompositor.h"
#include "voicemeeterroute.h"
#include "wtip.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Sought among the output devices to tell whether the audio driver is there. The shorter
// kDeviceMarker serves both lists when devices are chosen, because the microphone side is named
// "VoiceMeeter Output", which this longer text would not fit.
const QString kInputMarker = QStringLiteral("VoiceMeeter Input");
const QString kDeviceMarker = QStringLiteral("VoiceMeeter");

// Both values go in with one arg() call, so a percent sign inside the border colour is not taken
// for a place marker. The "20%" in the hover rule stays as it is because no digit follows the
// sign.
QString headerButtonCss(const QString &image, const QString &border)
{
    return QStringLiteral("QPushButton{image:url(%1);border:1px solid %2;border-radius:4px;background:transparent;}"
                          "QPushButton:hover{background-color:rgba(255,255,255,20%);}")
        .arg(image, border);
}

// The name must equal the button's object name, since the selectors are built from it; a mismatch
// would leave the button without this style. One arg() replaces both uses of %1.
QString actionCss(const QString &name)
{
    return QStringLiteral("QPushButton#%1{color:#FFFFFF;font:bold 14px;border:1px solid #FFFFFF;border-radius:8px;"
                          "background-repeat:no-repeat;background-position:left center;background-origin:content;"
                          "padding-left:12px;padding-right:12px;text-align:right;}"
                          "QPushButton#%1:disabled{color:rgba(255,255,255,60%);}")
        .arg(name);
}

} // namespace

// A null client means the program's shared one. That may be null as well, which is why each later
// use of m_client tests it first.
WSpeechGenerationUi::WSpeechGenerationUi(QWidget *parent, VoiceCompositor *client)
    // Only the close button clears the navigation mark, not every close.
    : FeatureWindow(-1, parent)
    , m_client(client ? client : StreamingClients::instance()->voiceCompositor())
{
    setObjectName(QStringLiteral("WSpeechGenerationUiClass"));
    setOptions(true, 0, false);
    setWindowFlags(Qt::FramelessWindowHint);
    // Lets the corners outside the rounded shape drawn by paintEvent stay see-through; without it
    // they would show as a filled rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(1078, 297);
    // Minimum and maximum width are equal, so the width is fixed at 1078 while the height may vary
    // from 297 to 418.
    setMinimumSize(1078, 297);
    setMaximumSize(1078, 418);
    // Has to come before the font, the connections and retranslate, which all use the widgets it
    // creates.
    buildForm();

    m_fontSize = SystemConfig::instance()->getFontSize();
    applyFontSize();

    // The length limit goes first because it may replace the whole text. The font call after it
    // returns at once when the size still holds.
    connect(m_textEdit, &QTextEdit::textChanged, this, [this] {
        slot_handleInput();
        applyFontSize();
    });
    connect(m_play, &QPushButton::clicked, this, &WSpeechGenerationUi::slot_textPlay);
    connect(m_export, &QPushButton::clicked, this, &WSpeechGenerationUi::exportMp3);
    connect(m_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_close, &QPushButton::clicked, this, [this] {
        close();
        Navigator::instance()->setNavigationChecked(false, Navig_SpeechGeneration);
    });
    connect(m_link, &QPushButton::clicked, this, &WSpeechGenerationUi::on_pb_link_clicked);
    if (m_client) {
        connect(m_client, &AudioStreamClient::ShowRechargePointsWindow, this,
                &WSpeechGenerationUi::ShowConformPointsWindow);
        connect(m_client, &AudioStreamClient::showMessage, this,
                [this](const QString &msg) { WTip::showMessage(this, msg); });
    }
    connect(Navigator::instance(), &Navigator::sig_fontChange, this, [this](int size) {
        m_fontSize = size;
        applyFontSize();
    });

    // The style sheet gives the button an image for "true" and for "false" but none for an unset
    // property, so without this it would have no icon until the first playback.
    KitStyle::setStyleProperty(m_play, "play", false);
    retranslate();
    hide();
}

WSpeechGenerationUi::~WSpeechGenerationUi()
{
    // The player lets go of the file before it is removed.
    m_mediaPlayer.reset();
    m_playing.reset();
}

// Both signals are connected once, at creation, so later calls just hand back the same player. The
// window keeps ownership; callers must not delete the pointer.
MediaPlayer *WSpeechGenerationUi::player()
{
    // Made at the first Play: the player opens the sound server.
    if (!m_mediaPlayer) {
        m_mediaPlayer = MediaPlayer::create();
        connect(m_mediaPlayer.get(), &MediaPlayer::stateChanged, this, &WSpeechGenerationUi::slot_mediaStateChanged);
        connect(m_mediaPlayer.get(), &MediaPlayer::failed, this, [this](const QString &) {
            WTip::showMessage(this, tr("The speech cannot be played on this computer."));
            // A failure takes the same path as a normal stop, so the Play button is enabled again
            // and the temporary file is dropped unless the player reports that it is playing.
            slot_mediaStateChanged(MediaPlayer::StoppedState);
        });
    }
    return m_mediaPlayer.get();
}

void WSpeechGenerationUi::buildForm()
{
    setStyleSheet(QStringLiteral(
        "QWidget{font-family:\"微软雅黑\";font-size:14px;}"
        "QComboBox QAbstractItemView{background:#FFFFFF;color:#000000;}"
        "QComboBox QAbstractItemView::item{min-height:40px;}"
        "QToolTip{background-color:rgba(8,8,7,204);color:#FFFFFF;font-size:12px;border:none;border-radius:6px;}"
        "QScrollBar:vertical{width:6px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:3px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::add-line,QScrollBar::sub-line{height:0px;}"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 20);
    layout->setSpacing(14);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(48);
    frame->setStyleSheet(QStringLiteral("QFrame#frame{border:none;border-bottom:1px solid rgba(255,255,255,50%);}"));
    auto *header = new QHBoxLayout(frame);
    header->setContentsMargins(0, 0, 0, 8);
    header->setSpacing(8);
    m_title = new QLabel(frame);
    m_title->setObjectName(QStringLiteral("lb_sp_title"));
    m_title->setMinimumSize(700, 20);
    m_title->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";font-size:20px;color:#FFFFFF;"));
    header->addWidget(m_title, 1);
    // Buttons join the header in the order of the calls, after the title, whose stretch pushes
    // them to the right edge.
    const auto headerButton = [frame, header](const char *name, const QString &image, const QString &border) {
        auto *button = new QPushButton(frame);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(32, 32);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(headerButtonCss(image, border));
        header->addWidget(button);
        return button;
    };
    m_link = headerButton("pb_link", QStringLiteral(":/Kestrin/icon/Setting/soundbot/set.png"),
                          QStringLiteral("rgba(255,255,255,50%)"));
    m_min = headerButton("pb_min", QStringLiteral(":/Kestrin/icon/min_btn_white.png"),
                         QStringLiteral("rgba(255,255,255,125)"));
    m_close = headerButton("pb_close", QStringLiteral(":/Kestrin/icon/white_close.png"),
                           QStringLiteral("rgba(255,255,255,50%)"));
    layout->addWidget(frame);

    auto *frameText = new QFrame(this);
    frameText->setObjectName(QStringLiteral("frame_text"));
    frameText->setMinimumSize(1030, 113);
    frameText->setMaximumWidth(1600);
    frameText->setStyleSheet(QStringLiteral("QFrame#frame_text{background-color:#FFFFFF;border-radius:8px;}"));
    auto *textLayout = new QVBoxLayout(frameText);
    textLayout->setContentsMargins(8, 6, 8, 0);
    textLayout->setSpacing(0);
    m_textEdit = new QTextEdit(frameText);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    // Pasted formatting is dropped, so what the user sees matches the plain text that is counted
    // and sent to the service.
    m_textEdit->setAcceptRichText(false);
    m_textEdit->setStyleSheet(
        QStringLiteral("QTextEdit{background-color:#FFFFFF;border:none;border-radius:8px;color:#131313;}"));
    textLayout->addWidget(m_textEdit, 1);
    m_counter = new QLabel(frameText);
    m_counter->setObjectName(QStringLiteral("label_tail"));
    m_counter->setFixedSize(80, 30);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setStyleSheet(QStringLiteral("QLabel{font-size:11pt;color:#aaaa7f;}"));
    textLayout->addWidget(m_counter, 0, Qt::AlignRight);
    layout->addWidget(frameText, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    VoiceChoice::RowMetrics choosers;
    choosers.frameMinimum = QSize(200, 56);
    choosers.frameMaximum = QSize(269, 56);
    choosers.margins = QMargins(12, 0, 8, 0);
    choosers.spacing = 6;
    choosers.boxMinimum = QSize(0, 40);
    choosers.boxMaximum = QSize(200, 40);
    choosers.extraCss = QStringLiteral("QComboBox{max-width:200px;}");
    m_choice = VoiceChoice::addChoosers(row, this, choosers, this);
    row->addStretch(1);

    m_play = new QPushButton(this);
    m_play->setObjectName(QStringLiteral("play_btn"));
    m_play->setMinimumSize(100, 53);
    m_play->setMaximumSize(120, 53);
    m_play->setCursor(Qt::PointingHandCursor);
    // The icon follows the dynamic property "play", matched as the text "true" or "false".
    // Changing the property needs a style refresh to show, so it is set through
    // KitStyle::setStyleProperty.
    m_play->setStyleSheet(
        actionCss(QStringLiteral("play_btn"))
        + QStringLiteral("QPushButton#play_btn[play=\"false\"]{background-image:url(:/Kestrin/icon/Speech/pause.png);}"
                         "QPushButton#play_btn[play=\"true\"]{background-image:url(:/Kestrin/icon/stop.png);}"));
    row->addWidget(m_play);
    m_export = new QPushButton(this);
    m_export->setObjectName(QStringLiteral("pb_export"));
    m_export->setMinimumSize(100, 53);
    m_export->setMaximumSize(120, 53);
    m_export->setCursor(Qt::PointingHandCursor);
    m_export->setStyleSheet(
        actionCss(QStringLiteral("pb_export"))
        + QStringLiteral("QPushButton#pb_export{background-image:url(:/Kestrin/icon/Speech/export.png);}"));
    row->addWidget(m_export);
    layout->addLayout(row);
}

void WSpeechGenerationUi::retranslate()
{
    setWindowTitle(tr("Talvero Generation&Talk"));
    m_title->setText(tr("Talvero Generation"));
    m_link->setToolTip(tr("Set"));
    m_textEdit->setPlaceholderText(tr("Generated text will appear here"));
    m_play->setText(tr("Play"));
    m_export->setText(tr("Export"));
    m_counter->setText(QStringLiteral("%1/%2").arg(m_textEdit->toPlainText().size()).arg(kMaxCharacters));
}

// A size of zero or less is ignored, as QFont needs a positive one. A font set in pixels reports a
// point size of -1, so it counts as different and gets the new size.
void WSpeechGenerationUi::applyFontSize()
{
    if (m_fontSize <= 0 || m_textEdit->font().pointSize() == m_fontSize)
        return;
    QFont font = m_textEdit->font();
    font.setPointSize(m_fontSize);
    m_textEdit->setFont(font);
}

// Keeps the text within kMaxCharacters, counted in UTF-16 units, so an emoji outside the basic
// plane takes two. If the last allowed unit is the first half of such a pair, the kept text is one
// unit short of the limit and the counter shows kMaxCharacters - 1.
void WSpeechGenerationUi::slot_handleInput()
{
    if (m_limiting)
        return;
    const QString text = m_textEdit->toPlainText();
    if (text.size() > kMaxCharacters) {
        // Read before the text is replaced, because setPlainText moves the cursor back to the
        // start.
        const int position = m_textEdit->textCursor().position();
        int keep = kMaxCharacters;
        // Never half a character: a pair cut at the limit goes as a whole.
        if (text.at(keep - 1).isHighSurrogate())
            --keep;
        // setPlainText emits textChanged at once, which calls this method again; the flag makes
        // that inner call return instead of handling the half-finished change.
        m_limiting = true;
        m_textEdit->setPlainText(text.left(keep));
        QTextCursor cursor = m_textEdit->textCursor();
        // A cursor beyond the cut, as after a long paste at the end, lands on the new end; one
        // inside the kept text stays where it was.
        cursor.setPosition(qMin(position, keep));
        m_textEdit->setTextCursor(cursor);
        m_limiting = false;
    }
    // Reads the editor again rather than using the earlier copy, which may be longer than what was
    // kept.
    m_counter->setText(QStringLiteral("%1/%2").arg(m_textEdit->toPlainText().size()).arg(kMaxCharacters));
}

void WSpeechGenerationUi::refreshData()
{
    m_choice->refresh();
}

// Clearing the editor emits textChanged, so the counter goes back to zero without being set here.
void WSpeechGenerationUi::clearData()
{
    m_choice->clear();
    m_textEdit->clear();
}

void WSpeechGenerationUi::on_pb_link_clicked()
{
    Navigator::instance()->showSettingPage(2);
}

// The answer comes later, when the window may be gone, so the callback holds a QPointer and does
// nothing once that is null. The button stays enabled while waiting, so two quick clicks can bring
// two replies; onPlayReply lets the later one replace the earlier.
void WSpeechGenerationUi::slot_textPlay()
{
    const QString text = m_textEdit->toPlainText();
    if (text.isEmpty())
        return;
    const QPointer<WSpeechGenerationUi> self(this);
    AccountRequests::instance()->voiceGenPlay(text, m_choice->currentVoiceCode(),
                                              [self](HttpResult result, QByteArray body) {
                                                  if (self)
                                                      self->onPlayReply(SpeechReply::read(result, body), body);
                                              });
}

// The reply tells what kind of answer came, while the sound itself is the raw body passed beside
// it.
void WSpeechGenerationUi::onPlayReply(const SpeechReply &reply, const QByteArray &audio)
{
    if (reply.kind != SpeechReply::Audio) {
        showFailure(reply);
        return;
    }
    // A file of this playback's own (exclusive, owner-only), removed when
    // the playback ends or the next one replaces it.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vornelle-speech-XXXXXX.mp3"));
    // A short write or failed flush, for instance on a full disk, ends here before m_playing is
    // touched: an earlier playback goes on, and the unfinished file is removed with the local
    // pointer.
    if (!file->open() || file->write(audio) != audio.size() || !file->flush()) {
        WTip::showMessage(this, tr("The speech cannot be played: %1").arg(file->errorString()));
        return;
    }
    // Closing writes out and releases the handle but keeps the file on disk; QTemporaryFile
    // removes it when the object is destroyed.
    file->close();
    // The previous playback stops (and its file goes) before this one is
    // loaded, so its Stopped state cannot take the new file with it.
    std::unique_ptr<QTemporaryFile> previous = std::move(m_playing);
    player()->setFile(file->fileName());
    // Deleted after setFile, once the player has moved on to the new file.
    previous.reset();
    m_playing = std::move(file);
    player()->setVolume(100);
    player()->play();
}

// Any state other than playing counts as the end, a pause included. While sound plays the button
// is disabled, so a click cannot ask for more speech.
void WSpeechGenerationUi::slot_mediaStateChanged(MediaPlayer::State status)
{
    if (status == MediaPlayer::PlayingState) {
        m_play->setEnabled(false);
        KitStyle::setStyleProperty(m_play, "play", true);
        return;
    }
    // A stop that belongs to the playback just replaced arrives while the
    // new one already plays: its file stays.
    if (player()->state() != MediaPlayer::PlayingState)
        m_playing.reset();
    m_play->setEnabled(true);
    KitStyle::setStyleProperty(m_play, "play", false);
}

// Empty when no temporary file is held.
QString WSpeechGenerationUi::playingFile() const
{
    return m_playing ? m_playing->fileName() : QString();
}

// The path is asked for before the request, so cancelling the dialog sends nothing to the service.
// The text is taken before the dialog opens and the voice code after it closes.
void WSpeechGenerationUi::exportMp3()
{
    const QString text = m_textEdit->toPlainText();
    if (text.isEmpty())
        return;
    // The millisecond clock keeps suggested names apart: at 1700000000000 the name is
    // "out-put-1700000000000" in the home folder. The ending is left to the "mp3" suffix given to
    // the dialog.
    const QString suggested
        = QStringLiteral("%1/out-put-%2").arg(QDir::homePath()).arg(QDateTime::currentMSecsSinceEpoch());
    const QString path = FileDialogProvider::instance()->getSaveFileName(
        this, QStringLiteral("Save Mp3 File"), suggested, QStringLiteral("mp3(*.mp3)"), QStringLiteral("mp3"));
    if (path.isEmpty())
        return;
    const QPointer<WSpeechGenerationUi> self(this);
    AccountRequests::instance()->voiceGenExport(
        text, m_choice->currentVoiceCode(), [self, path](HttpResult result, QByteArray body) {
            if (self)
                self->onExportReply(SpeechReply::read(result, body), body, path);
        });
}

void WSpeechGenerationUi::onExportReply(const SpeechReply &reply, const QByteArray &audio, const QString &path)
{
    if (reply.kind != SpeechReply::Audio) {
        showFailure(reply);
        return;
    }
    // An empty result means the file was written; success is not announced.
    const QString problem = SpeechReply::writeAudio(path, audio);
    if (!problem.isEmpty())
        WTip::showMessage(this, tr("The MP3 file cannot be saved: %1").arg(problem));
}

// A refusal without a message shows nothing. Code 30001 opens the points dialog with the service's
// message, and other codes show theirs as a tip. With no default branch, a compiler can warn when
// a new kind is not handled.
void WSpeechGenerationUi::showFailure(const SpeechReply &reply)
{
    switch (reply.kind) {
    case SpeechReply::Refusal:
        if (reply.message.isEmpty())
            return;
        if (reply.code == 30001)
            ShowConformPointsWindow(reply.message);
        else
            WTip::showMessage(this, reply.message);
        return;
    case SpeechReply::Timeout:
        WTip::showMessage(this, tr("Speech generation timed out, please try again later."));
        return;
    case SpeechReply::TransportFailure:
    case SpeechReply::Empty:
        WTip::showMessage(this, tr("Speech generation failed, please try again later."));
        return;
    case SpeechReply::Audio:
        return;
    }
}

void WSpeechGenerationUi::ShowConformPointsWindow(const QString &msg)
{
    ConformPointsDlg::ask(this, msg);
}

// The driver check runs once per window, on the first press. If an installation starts, the method
// returns early with the counter at 0, so the next two presses may look for the new devices.
void WSpeechGenerationUi::keyStartTalk()
{
    if (!m_installCheckDone) {
        m_installCheckDone = true;
        if (VoiceMeeterRoute::firstMatch(VoiceMeeterRoute::outputDevices(), kInputMarker).isEmpty()) {
            const bool started = VoiceMeeterRoute::offerInstall(
                this,
                tr("It is detected that you have not installed the audio driver. You will not be able to use the "
                   "Talvero simultaneous interpretation function. Do you want to install it?"),
                tr("Note: After installation, your system's default device will become the installed audio driver, "
                   "which will cause you to be unable to hear the sound. You need to manually change it to your own "
                   "commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' "
                   "', 'Recording' tab settings.)"),
                tr("Note: The virtual device \"VoiceMeeter Input\" and the microphone \"VoiceMeeter Output\" are "
                   "added to the sound server and last until it restarts; your default devices stay as they are. "
                   "Choose \"VoiceMeeter Output\" as the microphone in the program that should hear AI Talk."));
            if (started) {
                m_deviceAutoSelect = 0;
                return;
            }
        }
    }
    // Counts the tries: from 0, the first press makes it 1 and the second 2, after which no more
    // are made. Finding an output device sets it to -1, which ends them sooner. The increment
    // comes first so that it cannot overwrite that -1.
    if (m_deviceAutoSelect == 0 || m_deviceAutoSelect == 1) {
        ++m_deviceAutoSelect;
        selectVoiceMeeterDevices();
    }
    if (m_client && m_client->isRunning())
        m_client->stop();
}

// The two directions are independent: one without a match keeps its configured device. Finding
// just an input does not end the tries, since the output decides that.
void WSpeechGenerationUi::selectVoiceMeeterDevices()
{
    SystemConfig *config = SystemConfig::instance();
    const QString input = VoiceMeeterRoute::firstMatch(VoiceMeeterRoute::inputDevices(), kDeviceMarker);
    if (!input.isEmpty())
        config->setInputDeviceName(input);
    const QString output = VoiceMeeterRoute::firstMatch(VoiceMeeterRoute::outputDevices(), kDeviceMarker);
    if (!output.isEmpty()) {
        config->setOutputDeviceName(output);
        m_deviceAutoSelect = -1;
    }
}

// Speech must not run on behind a closed window, so the client is stopped before the base class
// handles the event.
void WSpeechGenerationUi::closeEvent(QCloseEvent *event)
{
    if (m_client && m_client->isRunning())
        m_client->stop();
    FeatureWindow::closeEvent(event);
}

// The colour is read at each paint, so a changed setting shows at the next repaint.
void WSpeechGenerationUi::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(path, SystemConfig::instance()->getSpeechBkColor());
}

// The voice list is reloaded through the callback given to bringUp, and the code makes no
// difference.
void WSpeechGenerationUi::openFromNavigation(int code)
{
    Q_UNUSED(code)
    bringUp(this, [this] { refreshData(); });
}

void WSpeechGenerationUi::hotKeyPressed(int key)
{
    Q_UNUSED(key)
    keyStartTalk();
}

// Closing first stops a running client through closeEvent; then the voices and the typed text are
// emptied, so the next user does not find them.
void WSpeechGenerationUi::signOut()
{
    close();
    clearData();
}
