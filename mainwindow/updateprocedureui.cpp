/*
 * Offers a new version in a modal dialog built in code rather than from a form. showUpdateInfo
 * stores the offer in m_info, fills the widgets from it and returns the dialog's result: Accepted
 * after Update, Rejected after Ignore. The website button also reads m_info but leaves the dialog
 * open.
 */
#include "updateprocedureui.h"

#include "dialogpanel.h"
#include "webpageopener.h"
#include "windowflagspolicy.h"
#include "windowshape.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

UpdateProcedureUi::UpdateProcedureUi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateProcedureUiClass"));
    setWindowFlags(Qt::Tool | WindowFlagsPolicy::frameless());
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel that paintEvent draws.
    WindowShape::attach(this, [this] {
        // The same inset as in paintEvent, and the two must change together: at 460 by 360 the
        // panel is 450 by 350, starting at (8, 8).
        return WindowShape::roundedRect(rect().adjusted(8, 8, -2, -2), 8);
    });
    resize(460, 360);

    m_title = new QLabel(this);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lb_version"));
    m_notes = new QListWidget(this);
    m_notes->setObjectName(QStringLiteral("lw_notes"));
    m_update = new QPushButton(this);
    m_update->setObjectName(QStringLiteral("pb_update"));
    m_website = new QPushButton(this);
    m_website->setObjectName(QStringLiteral("pb_website"));
    m_ignore = new QPushButton(this);
    m_ignore->setObjectName(QStringLiteral("pb_ignore"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ignore);
    buttons->addStretch();
    buttons->addWidget(m_website);
    buttons->addWidget(m_update);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    layout->addWidget(m_notes);
    layout->addLayout(buttons);

    // The installer download of newestFileUrl starts from Update once the
    // updater exists.
    connect(m_update, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_website, &QPushButton::clicked, this, [this] {
        // The address is read at the moment of the click, so it belongs to the offer on show, not
        // to the empty one present when the button was connected.
        WebPageOpener::open(QUrl(m_info.websiteDownloadUrl));
    });
    connect(m_ignore, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
    hide();
}

UpdateProcedureUi::~UpdateProcedureUi() = default;

int UpdateProcedureUi::showUpdateInfo(strc_globalInfo info)
{
    m_info = info;
    // The version line is made from m_info, so the offer has to be stored before this call.
    retranslate();
    // The dialog can be shown again, and addItems only appends, so the earlier notes go first.
    // Each line becomes a row: "a\nb" gives two.
    m_notes->clear();
    m_notes->addItems(info.updateInfo.split(QLatin1Char('\n')));
    m_ignore->setVisible(!info.forceUpdate);
    return exec();
}

// Also runs on a language switch, when the version number is put back into the newly translated
// text.
void UpdateProcedureUi::retranslate()
{
    setWindowTitle(tr("Update"));
    m_title->setText(tr("A new version is available"));
    m_version->setText(tr("Version %1").arg(m_info.appWinVersion));
    m_update->setText(tr("Update now"));
    m_website->setText(tr("Download from the website"));
    m_ignore->setText(tr("Ignore update"));
}

void UpdateProcedureUi::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void UpdateProcedureUi::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    DialogPanel::paint(this, rect().adjusted(8, 8, -2, -2));
}
