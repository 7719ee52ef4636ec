/*
 * Runs the sending of a verification code for the pages built on it. The chosen dialing code
 * decides the channel: it picks the account hint, and sendVerifyCode uses it to choose between SMS
 * and mail. A reply of 200 starts a timer that keeps "Get Code" disabled until the countdown ends.
 * A derived page must call initCodeControls before it is shown, since the other methods use the
 * stored controls unchecked. The combo is filled at the first show and again when the language
 * data changes.
 */
#include "wcodepage.h"

#include "accountrequests.h"
#include "kitstyle.h"
#include "navigator.h"
#include "wcommonedit.h"
#include "wtip.h"
#include "wverificationcode.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTimerEvent>

namespace {

// Shared by all pages. It is read when a countdown starts, so a change leaves a running one at its
// old pace.
int g_countdownInterval = 1000;

// The one dialing code that means a mobile number; any other, and also an empty one, is treated as
// e-mail.
const char kMainland[] = "+86";

} // namespace

WCodePage::WCodePage(QWidget *parent, bool *firstShow)
    : QWidget(parent)
    , m_firstShow(firstShow)
{
}

void WCodePage::setCountdownInterval(int ms)
{
    g_countdownInterval = ms;
}

int WCodePage::countdownInterval()
{
    return g_countdownInterval;
}

void WCodePage::initCodeControls(const Controls &controls, const QString &moduleType)
{
    m_controls = controls;
    m_moduleType = moduleType;
    // A list view as the pop-up, so that the item height of the style applies.
    m_controls.dialingCodes->setView(new QListView(m_controls.dialingCodes));
    connect(m_controls.getCode, &QPushButton::clicked, this, &WCodePage::sendVerifyCode);
    connect(m_controls.dialingCodes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WCodePage::updateAccountHint);
    connect(Navigator::instance(), &Navigator::languageDataChanged, this, &WCodePage::fillDialingCodes);
    m_controls.countdownLabel->hide();
    KitStyle::setStyleProperty(m_controls.getCode, "enable", true);
    m_controls.picture->setModuleType(moduleType);
    // The signal has not fired yet, so the hint is set by hand. With a combo still empty the code
    // is "" and the e-mail hint shows until the first item is added.
    updateAccountHint(0);
}

QString WCodePage::dialingCode() const
{
    return m_controls.dialingCodes->currentData().toString();
}

QString WCodePage::account() const
{
    return m_controls.account->lineEdit()->text();
}

QString WCodePage::verificationCode() const
{
    return m_controls.code->text();
}

void WCodePage::updateAccountHint(int index)
{
    // The index is not needed: the code is read from the current item, which also covers -1, sent
    // when the combo is cleared.
    Q_UNUSED(index)
    m_selectedDialingCode = dialingCode();
    m_controls.account->lineEdit()->setPlaceholderText(m_selectedDialingCode == QLatin1String(kMainland)
                                                           ? tr("Enter the mobile phone")
                                                           : tr("Enter the email address"));
}

// Nothing is checked here: the service answers for what was typed.
void WCodePage::sendVerifyCode()
{
    const QString accountText = account();
    const QString pictureText = m_controls.pictureCode->lineEdit()->text();
    const QString uuid = m_controls.picture->uuid();
    const QString code = dialingCode();
    // The reply may come after the page is destroyed; the guarded pointer is then null and the
    // reply is dropped.
    QPointer<WCodePage> self(this);
    auto reply = [self](int replyCode, const QString &msg) {
        if (self)
            self->onSendCodeReply(replyCode, msg);
    };
    // The dialing code travels with the SMS request alone; a mail address needs none.
    if (code == QLatin1String(kMainland))
        AccountRequests::instance()->sendSmsVerifyCode(code, accountText, pictureText, uuid, m_moduleType, reply);
    else
        AccountRequests::instance()->sendMailVerifyCode(accountText, pictureText, uuid, m_moduleType, reply);
}

void WCodePage::onSendCodeReply(int code, const QString &msg)
{
    // A failure shows the service's message and leaves a running countdown and the button as they
    // were, so the user can try again.
    if (code != 200) {
        WTip::showMessage(this, msg);
        return;
    }
    // A second send restarts the one countdown.
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_countdown = kCountdownSeconds;
    // The label appears with the first tick, one interval from now, not at once.
    m_timerId = startTimer(g_countdownInterval, Qt::CoarseTimer);
    setGetCodeEnabled(false);
}

void WCodePage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QWidget::timerEvent(event);
        return;
    }
    m_controls.countdownLabel->show();
    m_controls.countdownLabel->setText(tr("Estimated time of code in %1 seconds").arg(m_countdown));
    // Compares before it decrements: the first tick shows 60 and leaves 59, and the sixtieth finds
    // 1, leaves 0 and ends the countdown. The id goes back to 0 to mark that no timer runs.
    if (m_countdown-- == 1) {
        killTimer(m_timerId);
        m_timerId = 0;
        m_controls.countdownLabel->hide();
        setGetCodeEnabled(true);
    }
}

void WCodePage::setGetCodeEnabled(bool enabled)
{
    m_controls.getCode->setEnabled(enabled);
    // The style sheet looks at this property, not just at the widget's enabled state, so both must
    // change together.
    KitStyle::setStyleProperty(m_controls.getCode, "enable", enabled);
}

void WCodePage::showEvent(QShowEvent *event)
{
    // The flag belongs to the class, not the page, and is read unchecked: the pointer must be
    // valid and outlive the page. Clearing it first keeps later shows from requesting another
    // picture.
    if (*m_firstShow) {
        *m_firstShow = false;
        m_controls.picture->requestCode();
    }
    if (m_controls.dialingCodes->count() == 0)
        appendDialingCodes();
    QWidget::showEvent(event);
}

void WCodePage::appendDialingCodes()
{
    QComboBox *combo = m_controls.dialingCodes;
    for (const PhoneRegionInfo &region : AccountRequests::instance()->phoneRegions()) {
        const QIcon flag(QStringLiteral(":/Kestrin/icon/country/%1.png").arg(region.abb));
        combo->setIconSize(QSize(32, 16));
        // A region without a flag image gets an item without an icon.
        if (flag.isNull())
            combo->addItem(region.name + QLatin1Char(' ') + region.dialingCode, region.dialingCode);
        else
            combo->addItem(flag, region.name + QLatin1Char(' ') + region.dialingCode, region.dialingCode);
    }
}

// The names come in the new language; the chosen code stays chosen when the
// new list still has it.
void WCodePage::fillDialingCodes()
{
    QComboBox *combo = m_controls.dialingCodes;
    // Taken before clear(), which drops the items together with their data.
    const QString chosen = dialingCode();
    combo->clear();
    appendDialingCodes();
    // Searched by code, not by row, since the order may differ: a code that was in row 0 and is
    // now in row 3 selects 3.
    const int index = combo->findData(chosen);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}
