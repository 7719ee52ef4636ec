/*
 * Runs the AI Talk panel: it builds the form, starts and stops the VoiceCompositor, collects the
 * text that comes back and sends the edited text out. A start click passes the click gap, the
 * route check and the voice and language checks before the client starts. From then on the look
 * follows the client's state reports, 0 for talking and 1 for idle. In manual mode m_sendReady and
 * the wait timer hold back the next send for a while. m_typing keeps received text from
 * overwriting what the user is editing.
 */
#include "waitalkpanel.h"

#include "accountrequests.h"
#include "kitstyle.h"
#include "mtextedit.h"
#include "sessionstate.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "voicechoice.h"
#include "voicecompositor.h"
#include "voicemeeterroute.h"
#include "wtip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kMarker = QStringLiteral("VoiceMeeter");

QString buttonCss(const QString &name)
{
    // The selector needs the object name given in buildForm; under another name the button would
    // lose these rules.
    return QStringLiteral("QPushButton#%1{color:#FFFFFF;font:bold 14px;border:1px solid #FFFFFF;border-radius:8px;"
                          "background-repeat:no-repeat;background-position:left center;background-origin:content;"
                          "padding-left:14px;padding-right:14px;}")
        .arg(name);
}

QString startCss()
{
    return buttonCss(QStringLiteral("pb_start"))
        + QStringLiteral(
               "QPushButton#pb_start{text-align:right;}"
               "QPushButton#pb_start[play=\"true\"]{background-image:url(:/Kestrin/icon/stop.png);}"
               "QPushButton#pb_start[play=\"false\"]{background-image:url(:/Kestrin/icon/Speech/pause.png);}");
}

// The numbers 1, 2 and 3 have to equal the send state constants, because setSendState writes the
// constant as text into the enable property. The single arg call fills both places of the brand
// colour.
QString sendCss()
{
    const QString brand = KitStyle::brandGradientCss();
    return buttonCss(QStringLiteral("pb_send"))
        + QStringLiteral("QPushButton#pb_send{border:none;text-align:right;}"
                         "QPushButton#pb_send[enable=\"1\"]{background-color:%1;"
                         "background-image:url(:/Kestrin/icon/trans/send.png);}"
                         "QPushButton#pb_send[enable=\"2\"]{background-color:rgba(156, 163, 175, 255);"
                         "background-image:url(:/Kestrin/icon/trans/send.png);}"
                         "QPushButton#pb_send[enable=\"3\"]{background-color:%1;"
                         "background-image:url(:/Kestrin/icon/stop.png);}")
              .arg(brand);
}

void repolish(QWidget *widget)
{
    // Property selectors are evaluated when a widget is polished. Without this a new enable value
    // would keep the old colours and icon.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

WAiTalkPanel::WAiTalkPanel(QWidget *parent, VoiceCompositor *client)
    : QFrame(parent)
    , m_client(client ? client : StreamingClients::instance()->voiceCompositor())
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setObjectName(QStringLiteral("frame_speech"));
    setMaximumHeight(1960);
    // Comes before the font and the connections, which use the widgets made here.
    buildForm();
    // Counts creation as a click, so a start click within kClickGapMs of it is ignored.
    m_lastClickTime = m_clock();
    m_fontSize = SystemConfig::instance()->getFontSize();
    applyFontSize();

    connect(m_start, &QPushButton::clicked, this, &WAiTalkPanel::on_pb_start_clicked);
    connect(m_send, &QPushButton::clicked, this, &WAiTalkPanel::on_pb_send_clicked);
    // Only this signal raises the typing flag; eventFilter lowers it once the pointer leaves the
    // text box.
    connect(m_textEdit, &MTextEdit::sig_enter, this, [this](bool enter) { m_typing = enter; });
    connect(m_textEdit, &QTextEdit::textChanged, this, &WAiTalkPanel::applyFontSize);
    if (m_client) {
        connect(m_client, &VoiceCompositor::stateChanged, this, &WAiTalkPanel::VCStateChanged);
        connect(m_client, &VoiceCompositor::translationReceived, this, &WAiTalkPanel::Sp_TranslationReceived);
        // The speech window also listens; the points question is only its.
        connect(m_client, &AudioStreamClient::showMessage, this, [this](const QString &msg) {
            if (window()->isVisible())
                WTip::showMessage(window(), msg);
        });
    }

    m_sendWaitTimer = new QTimer(this);
    m_sendWaitTimer->setObjectName(QStringLiteral("sendWaitTimer"));
    m_sendWaitTimer->setSingleShot(true);
    m_sendWaitTimer->setTimerType(Qt::CoarseTimer);
    connect(m_sendWaitTimer, &QTimer::timeout, this, &WAiTalkPanel::onSendWaitEnd);

    // Until the property has a value neither play selector matches and the button has no icon.
    KitStyle::setStyleProperty(m_start, "play", false);
    setSendState(SendUnavailable);
    setAutoLook(AutoLook::Initial);
    retranslate();
}

WAiTalkPanel::~WAiTalkPanel() = default;

void WAiTalkPanel::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(8);

    auto *frameTx = new QFrame(this);
    frameTx->setObjectName(QStringLiteral("frame_tx"));
    frameTx->setMinimumSize(857, 96);
    frameTx->setStyleSheet(QStringLiteral("QFrame#frame_tx{background-color:#FFFFFF;border-radius:8px;}"));
    auto *txLayout = new QVBoxLayout(frameTx);
    txLayout->setContentsMargins(12, 8, 12, 8);
    txLayout->setSpacing(4);
    m_title = new QPushButton(frameTx);
    m_title->setObjectName(QStringLiteral("pushButton"));
    m_title->setFlat(true);
    m_title->setIcon(QIcon(QStringLiteral(":/Kestrin/icon/trans/talk_title.png")));
    m_title->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:#131313;font:18px;"
                                          "text-align:left;}"));
    txLayout->addWidget(m_title, 0, Qt::AlignLeft);
    m_textEdit = new MTextEdit(frameTx);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setAcceptRichText(false);
    m_textEdit->setStyleSheet(QStringLiteral("border:none;\nbackground-color: rgba(200,200,200,204);\ncolor:#131313;"));
    txLayout->addWidget(m_textEdit, 1);
    layout->addWidget(frameTx, 1);

    auto *row = new QFrame(this);
    row->setObjectName(QStringLiteral("frame_2"));
    // The 58 pixels are the 56 of the controls plus the layout's margin of 1 above and below.
    row->setFixedHeight(58);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 1, 0, 1);
    rowLayout->setSpacing(16);

    m_start = new QPushButton(row);
    m_start->setObjectName(QStringLiteral("pb_start"));
    m_start->setFixedHeight(56);
    m_start->setMinimumWidth(150);
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setStyleSheet(startCss());
    rowLayout->addWidget(m_start);

    // boxMaximum stays unset, so the boxes have no upper limit of their own and only the frame's
    // 160 pixels bound them.
    VoiceChoice::RowMetrics choosers;
    choosers.frameMinimum = QSize(140, 56);
    choosers.frameMaximum = QSize(160, 56);
    choosers.margins = QMargins(10, 0, 6, 0);
    choosers.spacing = 4;
    choosers.boxMinimum = QSize(0, 40);
    choosers.boxPolicy = QComboBox::AdjustToMinimumContentsLengthWithIcon;
    choosers.extraCss = QStringLiteral("QComboBox QAbstractItemView{background:#FFFFFF;color:#000000;}");
    m_choice = VoiceChoice::addChoosers(rowLayout, row, choosers, this);

    rowLayout->addStretch(1);
    m_send = new QPushButton(row);
    m_send->setObjectName(QStringLiteral("pb_send"));
    m_send->setFixedHeight(56);
    m_send->setMinimumWidth(110);
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setStyleSheet(sendCss());
    rowLayout->addWidget(m_send);

    m_autoSendBox = new QCheckBox(row);
    m_autoSendBox->setObjectName(QStringLiteral("cbAutoSend"));
    m_autoSendBox->setMaximumWidth(100);
    m_autoSendBox->setCursor(Qt::PointingHandCursor);
    rowLayout->addWidget(m_autoSendBox);
    layout->addWidget(row);
}

void WAiTalkPanel::retranslate()
{
    m_title->setText(tr("AI Talk"));
    // While the talk clock runs, the button shows the time and the next tick rewrites it, so a
    // language switch leaves that text alone.
    if (!m_talkClock || !m_talkClock->isActive())
        m_start->setText(m_start->property("play").toBool() ? clockText(m_talkSeconds) : tr("Start Talk"));
    m_send->setText(tr("Send"));
    m_autoSendBox->setText(tr("Auto"));
}

void WAiTalkPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void WAiTalkPanel::showEvent(QShowEvent *event)
{
    // The typing guard watches the pointer over the whole host window.
    if (m_watchedWindow != window()) {
        // The panel may have moved to another window since it was last shown. The filter moves
        // with it, so the old window's events no longer reach this panel.
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    QFrame::showEvent(event);
}

bool WAiTalkPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && m_typing && watched == m_watchedWindow) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // The box is compared in global coordinates because the event belongs to the window and
        // not to the text box. Moves without a pressed button arrive only if the window tracks the
        // mouse. The event itself is passed on in every case.
        const QRect box(m_textEdit->mapToGlobal(QPoint(0, 0)), m_textEdit->size());
        if (!box.contains(move->globalPos()))
            m_typing = false;
    }
    return QFrame::eventFilter(watched, event);
}

// The box's index is later used directly in the account's list of target languages, so both must
// have the same order.
void WAiTalkPanel::setTargetLanguageBox(QComboBox *box)
{
    m_targetBox = box;
}

void WAiTalkPanel::setFontSize(int size)
{
    m_fontSize = size;
    applyFontSize();
}

void WAiTalkPanel::applyFontSize()
{
    // This runs on every text change and so returns early when nothing differs. A size of 0 or
    // less is refused because QFont needs a positive one.
    if (m_fontSize <= 0 || m_textEdit->font().pointSize() == m_fontSize)
        return;
    QFont font = m_textEdit->font();
    font.setPointSize(m_fontSize);
    m_textEdit->setFont(font);
}

void WAiTalkPanel::setClock(Clock clock)
{
    // The clock must be callable, as it is read right below, and count in milliseconds like the
    // default one.
    m_clock = std::move(clock);
    // The creation time on the new clock's scale.
    m_lastClickTime = m_clock();
}

void WAiTalkPanel::togglePanel()
{
    m_talkPanelOpen = !m_talkPanelOpen;
    // Listeners hear of the change before the panel is shown or hidden and before the host is
    // resized.
    emit panelOpenChanged(m_talkPanelOpen);
    QWidget *host = window();
    if (m_talkPanelOpen) {
        show();
        // Only a host too low for the panel grows. One of 330 goes to 530 here and back to 330 on
        // closing, while one of 800 keeps its height both times. A panel that is its own window is
        // not resized.
        if (host != this && host->height() < 550) {
            host->resize(1034, 530);
            host->setMinimumSize(1034, 530);
        }
    } else {
        if (host != this && host->height() > 350 && host->height() < 600) {
            // The minimum has to drop first: with the 530 set on opening still in force, the
            // resize to 330 would be held at 530.
            host->setMinimumSize(1034, 315);
            host->resize(1034, 330);
        }
        hide();
    }
    setVisible(m_talkPanelOpen);
}

void WAiTalkPanel::refreshVoiceList()
{
    m_choice->refresh();
}

void WAiTalkPanel::clearVoiceList()
{
    m_choice->clear();
}

// The length counts UTF-16 units, as QString does. A text of 10 waits one second, 11 to 29 wait
// three, and 30 or more wait five.
int WAiTalkPanel::sendWaitMs(int length)
{
    // A ten-unit text takes the shorter wait: the waits grow with the text.
    if (length <= 10)
        return 1000;
    if (length < 30)
        return 3000;
    return 5000;
}

QString WAiTalkPanel::clockText(int seconds)
{
    // Two digits are a minimum width, so 100 hours would show three. For example, 65 gives 01:05
    // and 3605 gives 01:00:05, the hours appearing only once there are any.
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(two(hours), two(minutes), two(rest));
    return QStringLiteral("%1:%2").arg(two(minutes), two(rest));
}

bool WAiTalkPanel::routeReady()
{
    // Once found, the route is not searched for again, which spares later clicks the device
    // listing.
    if (m_voiceMeeterFound)
        return true;
    if (!VoiceMeeterRoute::firstMatch(VoiceMeeterRoute::outputDevices(), kMarker).isEmpty()) {
        m_voiceMeeterFound = true;
        return true;
    }
    VoiceMeeterRoute::offerInstall(
        window(),
        tr("It is detected that you have not installed the audio driver. You will not be able to use the Talvero "
           "simultaneous interpretation function. Do you want to install it?"),
        tr("Note: After installation, your system's default device will become the installed audio driver, which will "
           "cause you to be unable to hear the sound. You need to manually change it to your own commonly used device "
           "(right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)"),
        tr("Note: The virtual device \"VoiceMeeter Input\" and the microphone \"VoiceMeeter Output\" are added to the "
           "sound server and last until it restarts; your default devices stay as they are. Choose \"VoiceMeeter "
           "Output\" as the microphone in the program that should hear AI Talk."));
    // False even after a successful installation: the user has to click start again, and that
    // click searches the devices anew.
    return false;
}

void WAiTalkPanel::on_pb_start_clicked()
{
    const qint64 now = m_clock();
    // A send click also sets m_lastClickTime, so start is ignored just after a send. An ignored
    // click does not restart the gap.
    if (now - m_lastClickTime < kClickGapMs)
        return;
    m_lastClickTime = now;

    if (!routeReady())
        return;

    // The mode holds for the whole talk, as the check box is disabled below until the panel is
    // idle again.
    m_autoSend = m_autoSendBox->isChecked();
    const QString token = SessionState::accessToken();

    if (!m_client)
        return;
    if (m_client->isRunning()) {
        // The look is not reset here; that happens when the client reports state 1.
        m_client->stop();
        return;
    }

    if (m_autoSend) {
        setSendState(SendUnavailable);
        setAutoLook(AutoLook::Automatic);
    } else {
        // Manual mode begins ready to send. In automatic mode the button stays disabled, since the
        // user has nothing to send by hand.
        m_sendReady = true;
        setSendState(SendReady);
        setAutoLook(AutoLook::Manual);
    }
    if (!m_talkClock) {
        m_talkClock = new QTimer(this);
        m_talkClock->setObjectName(QStringLiteral("talkClock"));
        m_talkClock->setInterval(1000);
        connect(m_talkClock, &QTimer::timeout, this, &WAiTalkPanel::onTalkClockTick);
    }
    if (!m_talkClock->isActive())
        m_talkClock->start();
    m_autoSendBox->setEnabled(false);

    // Clock, button and check box already show a talk at this point, so each check that fails from
    // here on has to call backToIdle before it returns.
    const int speaker = m_choice->currentVoiceCode();
    if (speaker == -1) {
        backToIdle();
        WTip::showMessage(window(), tr("Please choose a voice first."));
        return;
    }

    QString srcLan;
    const std::vector<TranslationLanguage> &targets = AccountRequests::instance()->targetLanguages();
    const int index = m_targetBox ? m_targetBox->currentIndex() : -1;
    // The box and the list are separate, so the index is checked against the list before use. Out
    // of range counts as no language chosen.
    if (index >= 0 && index < int(targets.size()))
        srcLan = targets[size_t(index)].language;
    if (srcLan.isEmpty()) {
        backToIdle();
        WTip::showMessage(window(), tr("Please choose the language to speak first."));
        return;
    }

    const SystemConfig *config = SystemConfig::instance();
    m_client->start(token, srcLan, speaker, m_autoSend, VoiceMeeterRoute::findInput(config->getInputDeviceName()),
                    VoiceMeeterRoute::findOutput(config->getOutputDeviceName()));
}

void WAiTalkPanel::backToIdle()
{
    // Takes the path of the client's own idle report, so a talk that never began is undone in the
    // same way as one that ended.
    VCStateChanged(1);
}

void WAiTalkPanel::onTalkClockTick()
{
    // The display counts ticks of the timer and does not read m_clock.
    ++m_talkSeconds;
    m_start->setText(clockText(m_talkSeconds));
}

void WAiTalkPanel::VCStateChanged(int state)
{
    // States other than 0 and 1 change nothing.
    if (state == 0) {
        KitStyle::setStyleProperty(m_start, "play", true);
        m_start->setText(tr("00:00"));
    } else if (state == 1) {
        KitStyle::setStyleProperty(m_start, "play", false);
        m_start->setText(tr("Start Talk"));
        m_textEdit->clear();
        if (m_talkClock && m_talkClock->isActive()) {
            m_talkClock->stop();
            m_start->setText(tr("Start Talk"));
            m_talkSeconds = 0;
        }
        // Left running, the timer would later set the ready state and enable the send button on an
        // idle panel.
        m_sendWaitTimer->stop();
        setSendState(SendUnavailable);
        setAutoLook(AutoLook::Ended);
        m_autoSendBox->setEnabled(true);
    }
}

void WAiTalkPanel::Sp_TranslationReceived(const QString &src, const QString &, int type)
{
    // Text that comes while the user is typing is dropped, not kept for later.
    if (type != 1 || m_typing)
        return;
    // Automatic mode shows the latest text only, while manual mode gathers the pieces for one
    // send. After "Good " and "day" the box reads "day" in the first and "Good day" in the second.
    if (m_autoSend)
        m_textEdit->setText(src);
    else
        m_textEdit->setText(m_textEdit->toPlainText() + src);
}

void WAiTalkPanel::on_pb_send_clicked()
{
    if (!m_client || !m_client->isRunning())
        return;
    // A click during the wait sends nothing: it ends the wait and leaves the text in the box for
    // the next click. Playing is switched off first, because setSendState switches it on again.
    if (!m_sendReady) {
        m_sendWaitTimer->stop();
        m_sendReady = true;
        m_client->setPlayEnabled(false);
        setSendState(SendReady);
        return;
    }
    m_lastClickTime = m_clock();
    const QString text = m_textEdit->toPlainText();
    if (!text.isEmpty()) {
        m_sendReady = false;
        setSendState(SendWaiting);
        m_client->sendText(text);
        // The wait is chosen from the text just sent, so 12 characters lock sending for three
        // seconds. An empty box skips all this and stays ready.
        if (!m_sendWaitTimer->isActive())
            m_sendWaitTimer->start(sendWaitMs(int(text.size())));
    }
    m_textEdit->clear();
}

void WAiTalkPanel::onSendWaitEnd()
{
    m_sendWaitTimer->stop();
    // The wait is an estimate from the text's length and not a report from the client. A send that
    // was already released is left as it is.
    if (!m_sendReady) {
        m_sendReady = true;
        setSendState(SendReady);
    }
}

void WAiTalkPanel::setSendState(int state)
{
    m_send->setProperty("enable", QString::number(state));
    repolish(m_send);
    // Every other state enables the button and also turns the client's playing on; this one leaves
    // playing as it was. m_sendReady is not touched here, so callers must set it to match.
    if (state == SendUnavailable) {
        m_send->setEnabled(false);
        return;
    }
    m_send->setEnabled(true);
    if (m_client)
        m_client->setPlayEnabled(true);
}

void WAiTalkPanel::setAutoLook(AutoLook look)
{
    // Each case replaces the whole style sheet, so it has to carry every rule it needs. Automatic
    // and Ended name no indicator size and thus fall back to the style's own.
    QString css;
    switch (look) {
    case AutoLook::Initial:
        css = QStringLiteral("QCheckBox::indicator{width: 30px; height: 30px;}"
                             "QCheckBox::indicator:unchecked {image: url(:/Kestrin/icon/trans/un_check.png);}"
                             "QCheckBox::indicator:checked {image: url(:/Kestrin/icon/trans/checked.png);}"
                             "QCheckBox{font:20px;color:rgb(255, 255, 255);font-weight:700;}");
        break;
    case AutoLook::Automatic:
        css = QStringLiteral("QCheckBox::indicator:unchecked {image: url(:/Kestrin/icon/trans/un_check.png);}"
                             "QCheckBox::indicator:checked {image: url(:/Kestrin/icon/trans/limit_check.png);}"
                             "QCheckBox{font:20px;color:rgb(255, 255, 255);font-weight:700;}");
        break;
    case AutoLook::Manual:
        css = QStringLiteral("QCheckBox::indicator{width: 24px; height: 24px;}"
                             "QCheckBox::indicator:checked {image: url(:/Kestrin/icon/trans/limit_check.png);}"
                             "QCheckBox{font:20px;color:rgba(156, 163, 175, 255);font-weight:700;}");
        break;
    case AutoLook::Ended:
        css = QStringLiteral("QCheckBox::indicator:unchecked {image: url(:/Kestrin/icon/trans/un_check.png);}"
                             "QCheckBox::indicator:checked {image: url(:/Kestrin/icon/trans/checked.png);}"
                             "QCheckBox{font:20px;color:rgb(255, 255, 255);font-weight:700;}");
        break;
    }
    m_autoSendBox->setStyleSheet(css);
}

void WAiTalkPanel::windowClosed()
{
    if (m_client && m_client->isRunning())
        m_client->stop();
    // Freed directly, without waiting for the client to report that it is idle.
    m_autoSendBox->setEnabled(true);
    setAutoLook(AutoLook::Automatic);
}
