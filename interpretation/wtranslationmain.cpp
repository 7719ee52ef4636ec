/*
 * Runs live interpretation from one frameless window. The start button or the hot key hands the
 * chosen languages, devices and save choice to the shared Translation client, whose signals then
 * drive the clock, the button's look, the subtitles and the conversation record. Entries and audio
 * go to the record once a conversation id has arrived, and that id also resets the bookkeeping
 * that separates finished sentences from provisional ones. The toolbar's lock state lives in a
 * style property of its button and is read back from there. Closing stops a running conversation
 * and hides the window, so the same object can be brought up again.
 */
#include "wtranslationmain.h"

#include "ui_wtranslationmain.h"

#include "accountrequests.h"
#include "audiodevices.h"
#include "conformpointsdlg.h"
#include "kitstyle.h"
#include "navig_type.h"
#include "navigator.h"
#include "sessionstate.h"
#include "streamingclients.h"
#include "subtitleoptionsnotifier.h"
#include "voicechoice.h"
#include "systemconfig.h"
#include "translation.h"
#include "waitalkpanel.h"
#include "wconversationsuggestion.h"
#include "windowregistry.h"
#include "windowshape.h"
#include "wsubtitle.h"
#include "wsubtitleautoscroll.h"
#include "wtip.h"
#include "wtranslationtimer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QPainter>
#include <QStyle>

namespace {

// Sheets for frame_main with the toolbar shown and hidden. Only the fill differs: alpha 204 of 255
// is 80 % opaque, and the equal border and radius keep the geometry still when they are swapped.
const char kFrameMainShown[] = "background-color:rgba(19, 19, 19,204);border:none;border-radius:15px; ";
const char kFrameMainHidden[] = "background:transparent;border:none;border-radius:15px; ";

// May return null, so callers test the result before they use it.
Translation *client()
{
    return StreamingClients::instance()->translation();
}

} // namespace

WTranslationMain::WTranslationMain(QWidget *parent)
    : FeatureWindow(Navig_TranslationTalk, parent)
    , ui(std::make_unique<Ui::translateMain>())
{
    ui->setupUi(this);
    m_talk = new WAiTalkPanel(ui->splitter);
    ui->splitter->addWidget(m_talk);
    m_talk->setTargetLanguageBox(ui->cbDest);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(false);
    // Enter and Leave are delivered to the frame itself, so the window needs a filter to learn of
    // them; see eventFilter.
    ui->frame->installEventFilter(this);
    setOptions(true, 1, false);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // A plain list view, so that the style sheet's item height applies.
    for (QComboBox *box : { ui->cbSound, ui->cbSrc, ui->cbDest })
        box->setView(new QListView(box));

    connect(ui->stopBtn, &QPushButton::clicked, this, &WTranslationMain::slot_stopBtnClicked);
    // These connections are made once, here; a null client at this moment leaves the window
    // without state, text and audio signals.
    if (Translation *translation = client()) {
        connect(translation, &Translation::stateChanged, this, &WTranslationMain::onTranslationStateChanged);
        connect(translation, &Translation::translationReceived, this, &WTranslationMain::onTranslationReceived);
        connect(translation, &Translation::sig_sendAudioInputData, this, &WTranslationMain::slot_saveAudioInputData);
        connect(translation, &Translation::sig_sendConversationId, this, &WTranslationMain::slot_saveConversationId);
        connect(translation, &Translation::soundPlay, ui->timerWidget, &WTranslationTimer::onSoundPlay);
        connect(translation, &Translation::showMessage, this, &WTranslationMain::ShowMessage);
        connect(translation, &Translation::ShowRechargePointsWindow, this, &WTranslationMain::ShowConformPointsWindow);
    }
    connect(ui->cbSound, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WTranslationMain::AudioInputChanged);
    connect(ui->pbExchange, &QPushButton::clicked, this, &WTranslationMain::onExchangeClicked);
    connect(ui->pbAssistant, &QPushButton::clicked, this, &WTranslationMain::onAssistantClicked);
    connect(ui->lockButton, &QPushButton::clicked, this, &WTranslationMain::onLockClicked);
    connect(ui->head_btn, &QPushButton::clicked, this, &WTranslationMain::slot_headBtnClicked);
    connect(ui->minBtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->closeBtn, &QPushButton::clicked, this, &QWidget::close);
    // eventFilter emits this when the pointer enters or leaves the frame while the toolbar is
    // unlocked.
    connect(this, &WTranslationMain::sigVisibleMove, this, &WTranslationMain::slot_showCtrlTools);
    connect(Navigator::instance(), &Navigator::sig_fontChange, this, &WTranslationMain::onFontSizeChanged);
    // The language lists were asked again in the new interface language.
    connect(Navigator::instance(), &Navigator::languageDataChanged, this, &WTranslationMain::relabelLanguages);
    connect(&m_record, &ConversationRecord::writeFailed, this, &WTranslationMain::onRecordWriteFailed);
    SubtitleOptionsNotifier *options = SubtitleOptionsNotifier::instance();
    connect(options, &SubtitleOptionsNotifier::showSourceChanged, this,
            [this] { setShowSource(SystemConfig::instance()->getTransSD() == 2); });
    connect(options, &SubtitleOptionsNotifier::coloursChanged, this, [this] {
        updateBackground();
        // The subtitles read their colours when they paint.
        subtitle()->update();
    });

    // Matches the stay-on-top flag set above; onLockClicked changes the flag and this property
    // together.
    KitStyle::setStyleProperty(ui->lockButton, "lock", true);
    // This property is the toolbar's lock state, not just its look: eventFilter, closeEvent and
    // onTranslationStateChanged read it back. True means the controls stay visible.
    KitStyle::setStyleProperty(ui->head_btn, "lock", true);
    KitStyle::setStyleProperty(ui->pbAssistant, "show", false);
    KitStyle::setStyleProperty(ui->pb_speech, "open", false);
    showRunning(false);
    setShowSource(SystemConfig::instance()->getTransSD() == 2);
    {
        // The first item moves the current index from -1 to 0, which would call AudioInputChanged
        // and set the client's input type during construction.
        const QSignalBlocker block(ui->cbSound);
        ui->cbSound->addItem(QString());
        ui->cbSound->addItem(QString());
    }
    ui->checkBox->setChecked(false);
    // Gives the two empty items above their texts, so they have to exist by now.
    retranslate();
    // The AI Talk panel starts open and is toggled once: closed.
    on_pb_speech_clicked();
    resize(1034, 315);
    setMinimumSize(1034, 315);
    m_fontSize = SystemConfig::instance()->getFontSize();
    onFontSizeChanged(m_fontSize);
    updateButtons();
    hide();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
WTranslationMain::~WTranslationMain() = default;

// ---- Parts other windows reach ---------------------------------------------

WSubtitleAutoScroll *WTranslationMain::subtitleView() const
{
    return ui->subtitleWidget;
}

WSubtitle *WTranslationMain::subtitle() const
{
    return ui->subtitleWidget->subtitle();
}

WTranslationTimer *WTranslationMain::timerWidget() const
{
    return ui->timerWidget;
}

bool WTranslationMain::isTranslating() const
{
    Translation *translation = client();
    return translation && translation->isRunning();
}

// Moves the window from one assistant to another: the old one's signals are cut first, so it can
// no longer refresh the buttons here. Null is accepted and just detaches. The font size is passed
// on at once, because onFontSizeChanged reaches only an assistant that is already set.
void WTranslationMain::setAssistant(WConversationSuggestion *assistant)
{
    if (m_assistant && m_assistantConnected)
        disconnect(m_assistant, nullptr, this, nullptr);
    m_assistant = assistant;
    m_assistantConnected = false;
    if (m_assistant) {
        connect(m_assistant, &WConversationSuggestion::showStateChanged, this, &WTranslationMain::updateButtons);
        m_assistant->setFontSize(m_fontSize);
        m_assistantConnected = true;
    }
}

// Looks the assistant up when needed and keeps it in a QPointer. If that window is destroyed the
// pointer turns null, and the next call looks again. Callers still have to expect null.
WConversationSuggestion *WTranslationMain::assistant()
{
    // The program builds the assistant when it is first asked for.
    if (!m_assistant) {
        if (auto *found
            = WindowRegistry::instance().ensure<WConversationSuggestion>(WindowRegistry::ConversationAssistant))
            setAssistant(found);
    }
    return m_assistant;
}

void WTranslationMain::refreshData()
{
    assistant();
    ui->timerWidget->resetTimer();
    ui->cbSrc->setEnabled(true);
    ui->cbDest->setEnabled(true);
    clearSubtitle();
    updateButtons();

    // The replies may come after this window is gone; the guarded pointer turns them into no-ops
    // then.
    const QPointer<WTranslationMain> self(this);
    AccountRequests *requests = AccountRequests::instance();
    requests->getSourceLanguageList([self](int code, const QString &, std::vector<TranslationLanguage> list) {
        if (self)
            self->addLanguages(self->ui->cbSrc, code, list);
    });
    requests->getTargetLanguageList([self](int code, const QString &, std::vector<TranslationLanguage> list) {
        if (self)
            self->addLanguages(self->ui->cbDest, code, list);
    });
    setOptions(true, 1, false);
    refreshVoiceList();
    updateButtons();
}

// Appends the languages the box does not hold yet, compared by code, so repeated replies add no
// duplicates and the user's selection stays. With "zh" in the box, a reply of "zh" and "en" adds
// only "en". A code other than 200 leaves the box as it was.
void WTranslationMain::addLanguages(QComboBox *box, int code, const std::vector<TranslationLanguage> &list)
{
    if (code != 200)
        return;
    const bool chinese = SessionState::language() == 1;
    for (const TranslationLanguage &language : list) {
        if (language.language.isEmpty() || box->findData(language.language) >= 0)
            continue;
        // The interface language picks the label: the Chinese name when it is 1, otherwise the
        // English one, falling back to name when nameEn is empty. With both empty the code itself
        // is shown.
        const QString name = chinese || language.nameEn.isEmpty() ? language.name : language.nameEn;
        box->addItem(name.isEmpty() ? language.language : name, language.language);
    }
}

// Changes item texts only. Codes, order and current index stay, so a selection survives the change
// of interface language, and a code the request object does not know keeps its old text.
void WTranslationMain::relabelLanguages()
{
    const AccountRequests *requests = AccountRequests::instance();
    const bool chinese = SessionState::language() == 1;
    const auto nameOf = [chinese](const TranslationLanguage &found) {
        const QString name = chinese || found.nameEn.isEmpty() ? found.name : found.nameEn;
        return name.isEmpty() ? found.language : name;
    };
    for (int i = 0; i < ui->cbSrc->count(); ++i) {
        TranslationLanguage found;
        if (requests->findSourceLanguage(ui->cbSrc->itemData(i).toString(), found))
            ui->cbSrc->setItemText(i, nameOf(found));
    }
    for (int i = 0; i < ui->cbDest->count(); ++i) {
        TranslationLanguage found;
        if (requests->findTargetLanguage(ui->cbDest->itemData(i).toString(), found))
            ui->cbDest->setItemText(i, nameOf(found));
    }
    // The subtitles already shown name their languages in the new one too.
    TranslationLanguage source;
    TranslationLanguage target;
    // Uses the codes saved at the start rather than the boxes, whose selection may have changed
    // since. Both must be found, or the old pair of labels stays.
    if (requests->findSourceLanguage(m_labelSource, source) && requests->findTargetLanguage(m_labelTarget, target))
        subtitle()->setLabels(nameOf(source), nameOf(target));
}

void WTranslationMain::clearSubtitle()
{
    subtitle()->clearSubtitle();
    // An emptied list begins with a new entry.
    m_lastWasFinal = true;
}

// Goes through the button's slot, so the hot key toggles under the same conditions.
void WTranslationMain::keyStartTranslate()
{
    slot_stopBtnClicked();
}

void WTranslationMain::refreshVoiceList()
{
    m_talk->refreshVoiceList();
}

void WTranslationMain::onVoiceListReply(int code, const QString &msg, const std::vector<VoiceData> &list)
{
    m_talk->voiceChoice()->onSpeakersReply(code, msg, list);
}

void WTranslationMain::setShowSource(bool show)
{
    subtitle()->setShowSource(show);
    ui->subtitleWidget->update();
}

// Setting 2 gives the grey fill, any other value the dark one. The QFrame#frame selector keeps the
// rule to this one frame; a bare rule would also apply to its children.
void WTranslationMain::updateBackground()
{
    if (SystemConfig::instance()->getTransBk() == 2)
        ui->frame->setStyleSheet(
            QStringLiteral("QFrame#frame{background-color: rgba(155, 155, 155, 204);border:none;border-radius:15px;}"));
    else
        ui->frame->setStyleSheet(
            QStringLiteral("QFrame#frame{background-color: rgba(19, 19, 19,204);border:none;border-radius:15px;}"));
    update();
}

// ---- The conversation -------------------------------------------------------

void WTranslationMain::slot_stopBtnClicked()
{
    // One slot for both directions: the client's own state, not the button's look, decides whether
    // this click stops or starts.
    Translation *translation = client();
    if (!translation)
        return;
    if (translation->isRunning()) {
        // The clock, language boxes and button are left alone here; they follow when the client
        // reports state 1.
        ui->checkBox->setEnabled(true);
        translation->stop();
        return;
    }
    const QString srcCode = ui->cbSrc->currentData().toString();
    const QString destCode = ui->cbDest->currentData().toString();
    // A box without a selection yields an empty code, for instance before the language lists have
    // arrived. Nothing has been changed yet at this point.
    if (srcCode.isEmpty() || destCode.isEmpty())
        return;
    // The save choice is fixed for the whole conversation: it is copied into m_saveFlag below and
    // the box stays disabled until the end.
    ui->checkBox->setEnabled(false);
    subtitle()->setLabels(ui->cbSrc->currentText(), ui->cbDest->currentText());
    // Kept by code so that relabelLanguages can name the same pair again in another interface
    // language.
    m_labelSource = srcCode;
    m_labelTarget = destCode;
    m_saveFlag = ui->checkBox->isChecked();
    // The id of the new conversation comes with the service's answer; until
    // then nothing of it is recorded.
    m_conversationId.clear();
    m_record.begin(QString(), m_saveFlag);
    WConversationSuggestion *suggestion = assistant();
    // Tells the client from the start whether the assistant is visible; if it is opened later,
    // onAssistantClicked tells it.
    const bool guide = suggestion && !suggestion->isHidden();
    const SystemConfig *config = SystemConfig::instance();
    const QString realm = QStringLiteral("default");
    const QAudioDeviceInfo speaker = AudioDevices::findOutputDevice(config->getLoopbackDeviceName(), realm);
    const QAudioDeviceInfo mic = AudioDevices::findInputDevice(config->getInputDeviceName(), realm);
    const QAudioDeviceInfo monitor = AudioDevices::findInputDevice(config->getInputDeviceName(), realm);
    translation->start(SessionState::accessToken(), srcCode, destCode, m_saveFlag, guide, speaker, mic, monitor,
                       config->getTransTT(), SystemLanguage(0));
}

// State 0 means a conversation has begun, state 1 that it has ended; other values are ignored. The
// visible running state is set here, so it is right whether the user or the client ended the
// conversation.
void WTranslationMain::onTranslationStateChanged(int state)
{
    if (state == 0) {
        ui->timerWidget->resetTimer();
        ui->timerWidget->setRunning(true);
        ui->cbSrc->setEnabled(false);
        ui->cbDest->setEnabled(false);
        showRunning(true);
    } else if (state == 1) {
        ui->timerWidget->setRunning(false);
        // With the toolbar unlocked the language boxes stay disabled; applyToolbarLock frees them
        // when it is locked again.
        if (ui->head_btn->property("lock").toBool()) {
            ui->cbSrc->setEnabled(true);
            ui->cbDest->setEnabled(true);
        }
        showRunning(false);
        // The client ended by itself (service or network): the box is free again.
        ui->checkBox->setEnabled(true);
        // The last sentence may have been shown without its final version; this keeps it.
        if (m_saveFlag)
            saveLastRecord();
    }
}

// Type 0 is a provisional text, any other type a final one. The first text after a final one opens
// a new subtitle and later ones overwrite it: "Hel" (0) is added, "Hello" (0) and "Hello." (1)
// replace it, and the next text is added as a new entry.
void WTranslationMain::onTranslationReceived(const QString &src, const QString &dst, int type)
{
    const bool final = type != 0;
    // Remembered as final only if the record took it. After a failed write the shown text still
    // differs from the last final one, so saveLastRecord tries it again at the end.
    if (final && !m_conversationId.isEmpty() && m_record.appendEntry(src, dst)) {
        m_lastFinalSrc = src;
        m_lastFinalDst = dst;
    }
    if (m_lastWasFinal)
        subtitle()->addSubtitle(src, dst);
    else
        subtitle()->updateLastSubtitle(src, dst);
    m_lastShownSrc = src;
    m_lastShownDst = dst;
    // Set for each text and cleared when an id arrives, so text shown before the id is not written
    // at the end.
    m_shownInConversation = true;
    m_lastWasFinal = final;
}

// Audio that comes before the conversation id is dropped, in line with the entries.
void WTranslationMain::slot_saveAudioInputData(const QByteArray &data)
{
    if (!m_conversationId.isEmpty())
        m_record.appendAudio(data);
}

void WTranslationMain::slot_saveConversationId(const QString &strId)
{
    m_conversationId = strId;
    // Text of the previous conversation must not be taken for the end of this one, so the final
    // and shown pairs are emptied together.
    m_lastFinalSrc.clear();
    m_lastFinalDst.clear();
    m_lastShownSrc.clear();
    m_lastShownDst.clear();
    m_shownInConversation = false;
    // A new conversation begins with an entry of its own.
    m_lastWasFinal = true;
    // Begins again, now under the real id; the call at the start had an empty one.
    m_record.begin(strId, m_saveFlag);
}

// Writes the last shown text if it has not been recorded as final. If "A" was recorded and "B" is
// still provisional at the end, "B" is appended; if "B" was recorded too, both sources are equal
// and nothing happens.
void WTranslationMain::saveLastRecord()
{
    if (m_conversationId.isEmpty() || !m_shownInConversation || m_lastShownSrc == m_lastFinalSrc)
        return;
    if (m_record.appendEntry(m_lastShownSrc, m_lastShownDst)) {
        // Written once, however often the end is reported.
        m_lastFinalSrc = m_lastShownSrc;
        m_lastFinalDst = m_lastShownDst;
    }
}

void WTranslationMain::onRecordWriteFailed(const QString &path)
{
    WTip::showMessage(this,
                      tr("The conversation record cannot be saved (%1). Interpretation goes on without it.")
                          .arg(QDir::toNativeSeparators(path)));
}

// The index follows the order in which the items were added: 0 is the system sound, anything else
// the microphone.
void WTranslationMain::AudioInputChanged(int index)
{
    if (Translation *translation = client())
        translation->setInputType(index == 0 ? InputSystemSound : InputMicrophone);
}

// Swaps by code, not by index, because the two lists are filled separately and may differ in
// content and order. From "zh" to "en", the source box looks up "en" and the target box "zh".
void WTranslationMain::onExchangeClicked()
{
    // Both codes are read before either box changes; otherwise the second lookup would use the new
    // selection.
    const QString srcCode = ui->cbSrc->currentData().toString();
    const QString destCode = ui->cbDest->currentData().toString();
    const int newSrc = ui->cbSrc->findData(destCode);
    const int newDest = ui->cbDest->findData(srcCode);
    // A language missing from the other list falls back to that list's first entry.
    ui->cbSrc->setCurrentIndex(newSrc >= 0 ? newSrc : 0);
    ui->cbDest->setCurrentIndex(newDest >= 0 ? newDest : 0);
}

void WTranslationMain::onAssistantClicked()
{
    WConversationSuggestion *suggestion = assistant();
    if (!suggestion)
        return;
    if (suggestion->isHidden()) {
        suggestion->show();
        suggestion->raise();
        Translation *translation = client();
        // When nothing runs, no message is needed: the next start passes the assistant's
        // visibility itself.
        if (translation && translation->isRunning())
            translation->configAssistant(true);
    } else {
        suggestion->closeCBtnClicked();
    }
    updateButtons();
}

// Derives both looks from the present state instead of tracking changes, so it can be called at
// any time and as often as needed.
void WTranslationMain::updateButtons()
{
    showRunning(isTranslating());
    // No lookup here: it may build the program's other windows, and this
    // runs while this one is being built.
    KitStyle::setStyleProperty(ui->pbAssistant, "show", m_assistant && !m_assistant->isHidden());
    update();
}

// The button shows what a click will do: the stop icon and text while running, the start text
// otherwise. The "play" property lets the style sheet tell the two apart.
void WTranslationMain::showRunning(bool running)
{
    KitStyle::setStyleProperty(ui->stopBtn, "play", running);
    ui->stopBtn->setIcon(QIcon(running ? QStringLiteral(":/Kestrin/icon/trans/stop.png")
                                       : QStringLiteral(":/Kestrin/icon/trans/pause.png")));
    ui->stopBtn->setText(running ? tr("Stop Translate") : tr("Start Translate"));
}

// ---- Window chrome ----------------------------------------------------------

void WTranslationMain::restyle(QWidget *widget)
{
    // Removing and applying the style again makes Qt evaluate the style sheet afresh for this
    // widget; update() alone would repaint with the old rules.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void WTranslationMain::onLockClicked()
{
    // The window flag itself is the state, so two clicks bring the window back to where it was.
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowStaysOnTopHint, !onTop);
    KitStyle::setStyleProperty(ui->lockButton, "lock", !onTop);
    // Changing the flags hides the window.
    show();
}

// Unlocked, the toolbar hides when the pointer leaves the frame, and its boxes and speech button
// are disabled. The property written here is what the other methods read as the lock state.
void WTranslationMain::applyToolbarLock(bool locked)
{
    ui->pb_speech->setEnabled(locked);
    KitStyle::setStyleProperty(ui->head_btn, "lock", locked);
    setMouseTracking(!locked);
    ui->cbSrc->setEnabled(locked);
    ui->cbDest->setEnabled(locked);
    ui->cbSound->setEnabled(locked);
}

void WTranslationMain::slot_headBtnClicked()
{
    applyToolbarLock(!ui->head_btn->property("lock").toBool());
}

// Watches only, and only while unlocked: the event always goes on to the base class, so the frame
// still handles it.
bool WTranslationMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frame && !ui->head_btn->property("lock").toBool()) {
        if (event->type() == QEvent::Enter)
            emit sigVisibleMove(true);
        else if (event->type() == QEvent::Leave)
            emit sigVisibleMove(false);
    }
    return FeatureWindow::eventFilter(watched, event);
}

void WTranslationMain::slot_showCtrlTools(bool bVisible)
{
    // Hiding takes the bars away but leaves frame_main in place with a transparent fill, so the
    // subtitles seem to float.
    if (!bVisible) {
        ui->frame_main->setStyleSheet(QString::fromLatin1(kFrameMainHidden));
        ui->frame_ctl->hide();
        ui->frame_tools->hide();
        return;
    }
    ui->frame_main->setStyleSheet(QString::fromLatin1(kFrameMainShown));
    ui->frame->setStyleSheet(QStringLiteral("background:transparent;"));
    ui->frame_ctl->show();
    ui->frame_tools->show();
    ui->frame_ctl->setStyleSheet(QStringLiteral("border-top:0.5px solid rgba(255,255,255,50%);border-radius:0px;"));
    ui->timerWidget->setStyleSheet(QStringLiteral("border:none;"));
    // The window's own sheet styles the bars' buttons and combos; have them
    // take it again after the frame's change.
    for (QWidget *widget : std::initializer_list<QWidget *> { ui->cbSound, ui->cbSrc, ui->cbDest, ui->stopBtn,
                                                              ui->pbExchange, ui->pb_link, ui->minBtn, ui->pb_speech })
        restyle(widget);
}

void WTranslationMain::onFontSizeChanged(int size)
{
    // Stored as well as passed on, so that an assistant found later starts with the current size.
    m_fontSize = size;
    m_talk->setFontSize(size);
    if (m_assistant)
        m_assistant->setFontSize(size);
    ui->subtitleWidget->setFontSize(size);
}

void WTranslationMain::ShowMessage(const QString &msg)
{
    WTip::showMessage(this, msg);
    // Sets the button from the client's state again, whatever the message was about.
    updateButtons();
}

void WTranslationMain::ShowConformPointsWindow(const QString &msg)
{
    ConformPointsDlg::ask(this, msg);
}

void WTranslationMain::on_pb_link_clicked()
{
    // The Voice AI page at its Translation tab.
    Navigator::instance()->showSettingPage(1);
}

void WTranslationMain::on_pb_speech_clicked()
{
    m_talk->togglePanel();
    // Read back from the panel rather than flipped here, so the flag and the button's look cannot
    // drift from what the panel did.
    m_talkPanelOpen = m_talk->isPanelOpen();
    KitStyle::setStyleProperty(ui->pb_speech, "open", m_talkPanelOpen);
}

void WTranslationMain::retranslate()
{
    // Puts the form's own texts first. The capture items, language names and start or stop text
    // are set from code and have to follow, or the form's texts could replace them.
    ui->retranslateUi(this);
    ui->cbSound->setItemText(0, tr("Speaker"));
    ui->cbSound->setItemText(1, tr("Microphone"));
    relabelLanguages();
    updateButtons();
}

// The near-transparent fill below cannot be shown without a compositor (it
// would come out black): there the window is what its parts draw.
QRegion WTranslationMain::paintedShape() const
{
    return WindowShape::childrenRegion(this);
}

void WTranslationMain::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Nearly transparent, so that the translucent window still takes the
    // pointer everywhere.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 1));
}

void WTranslationMain::closeEvent(QCloseEvent *event)
{
    // A window closed while unlocked may have its bars hidden. Locking and showing them now lets
    // it come back with its controls visible.
    if (!ui->head_btn->property("lock").toBool()) {
        applyToolbarLock(true);
        slot_showCtrlTools(true);
    }
    restyle(ui->lockButton);
    Translation *translation = client();
    if (translation && translation->isRunning()) {
        ui->checkBox->setEnabled(true);
        translation->stop();
    }
    m_talk->windowClosed();
    // FeatureWindow clears the navigation mark; the window only hides.
    FeatureWindow::closeEvent(event);
    // An accepted close event would let Qt carry out the close, including deletion where that is
    // asked for. Ignored after the base class has seen it, it leaves only the hide() below.
    event->ignore();
    hide();
}

// ---- Shell ------------------------------------------------------------------

void WTranslationMain::openFromNavigation(int code)
{
    Q_UNUSED(code)
    bringUp(this, [this] { refreshData(); });
}

void WTranslationMain::hotKeyPressed(int key)
{
    Q_UNUSED(key)
    keyStartTranslate();
}

void WTranslationMain::signOut()
{
    // closeEvent runs inside close(), so the client has been told to stop before the subtitles are
    // emptied.
    close();
    clearSubtitle();
}
