/*
 * Paints a menu button by hand from a table of labels and icons. setType() loads the entry and
 * measures its text, and textOrigin() derives the text position from the icon width and that
 * measurement. The text has two forms at the same place: a child label when selected, painted text
 * otherwise. Whatever changes the type, selection or size therefore has to go through placeLabel()
 * again.
 */
#include "wnavbarbutton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextOption>

namespace {

struct Entry
{
    // Source text only: the macro in the table marks it for translation, and setType() translates
    // it, so that a language change can take effect.
    const char *label;
    const char *icon;
};

// The position in the table is the type. arrowRect() and paintEvent() compare with fixed type
// numbers (9 is Library, 15 Translation History), so inserting or moving a row means adapting them
// too.
const Entry kEntries[] = {
    { QT_TRANSLATE_NOOP("WNavbarButton", "Account"), ":/Kestrin/icon/Setting/account.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "All Functions"), ":/Kestrin/icon/Setting/charge/total_bar.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "AI Setting"), ":/Kestrin/icon/Setting/help.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Team"), ":/Kestrin/icon/Setting/team.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "General Settings"), ":/Kestrin/icon/Setting/tools.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Refer & Earn"), ":/Kestrin/icon/Setting/charge/gift_bar.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Support"), ":/Kestrin/icon/Setting/charge/support_bar.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Point Details"), ":/Kestrin/icon/Setting/charge/money_bar.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Contact Us"), ":/Kestrin/icon/Setting/charge/contact_bar.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Library"), ":/Kestrin/icon/Setting/chatbot/lib_icon.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "History"), ":/Kestrin/icon/Setting/chatbot/history_icon.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Sound Source"), ":/Kestrin/icon/Setting/soundbot/source_icon.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Translation"), ":/Kestrin/icon/Setting/soundbot/transl_icon.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Voice Library"), ":/Kestrin/icon/Setting/soundbot/voice_icon.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "My Voice"), ":/Kestrin/icon/Setting/soundbot/my_voice.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Translation History"), ":/Kestrin/icon/Setting/soundbot/historical.png" },
    { QT_TRANSLATE_NOOP("WNavbarButton", "Speech Synthesis"), ":/Kestrin/icon/Setting/soundbot/speech_icon.png" },
};

constexpr int kEntryCount = int(sizeof(kEntries) / sizeof(kEntries[0]));

} // namespace

WNavbarButton::WNavbarButton(QWidget *parent)
    : QPushButton(parent)
    , m_underline(QStringLiteral(":/Kestrin/icon/Setting/line.png"))
    , m_arrow(QStringLiteral(":/Kestrin/icon/Setting/right.png"))
    , m_label(new QLabel(this))
{
    setStyleSheet(QStringLiteral("border:none;font: 16px;color:qlineargradient(spread:pad, x1:0, y1:0, x2:111, "
                                 "y2:20, stop:0 #0066FF, stop:1 #BD00FF)"));
    setCursor(Qt::PointingHandCursor);
    // Hidden explicitly, or the child would appear together with the button before it is selected.
    m_label->hide();
}

WNavbarButton::~WNavbarButton() = default;

void WNavbarButton::setType(int type)
{
    QFont labelFont = font();
    labelFont.setPixelSize(22);
    m_label->setFont(labelFont);
    const QFontMetrics metrics(labelFont);

    // Stored even when out of range; only the icon, label and text width below keep their former
    // values.
    m_type = type;
    if (type >= 0 && type < kEntryCount) {
        const Entry &entry = kEntries[type];
        m_icon = QPixmap(QString::fromLatin1(entry.icon));
        const QString label = QCoreApplication::translate("WNavbarButton", entry.label);
        m_label->setText(label);
        m_label->adjustSize();
        m_textWidth = metrics.horizontalAdvance(label);
    }
    // Read back from the label, so that an out-of-range type keeps the former text.
    m_text = m_label->text();
    // Has to be set before placeLabel(), which centres the text by this height.
    m_textHeight = metrics.height();
    placeLabel();
    update();
}

void WNavbarButton::setSelected(bool selected)
{
    m_selected = selected;
    placeLabel();
    update();
}

QPoint WNavbarButton::textOrigin() const
{
    // With an icon 24 wide, a button 40 high and text 26 high this gives x = 24 + 6 = 30 and y =
    // 14 / 2 - 2 = 5.
    return QPoint(m_icon.width() + 6, (height() - m_textHeight) / 2 - 2);
}

// The selected label is a child that shows the text in the gradient colour of
// the style sheet; unselected, the text is painted plainly instead.
void WNavbarButton::placeLabel()
{
    m_label->move(textOrigin());
    m_label->setVisible(m_selected);
}

QRect WNavbarButton::arrowRect() const
{
    int inset = 0;
    // In a button 200 wide with an arrow 12 wide, the left edge is 172 for types 9 to 14, 178 for
    // type 15 and 188 for the others.
    if (m_type >= 9 && m_type <= 14)
        inset = 16;
    else if (m_type == 15)
        inset = 10;
    return QRect(width() - inset - m_arrow.width(), (height() - m_arrow.height()) / 2, m_arrow.width(),
                 m_arrow.height());
}

void WNavbarButton::paintEvent(QPaintEvent *event)
{
    // The base class is not asked to paint, so everything visible besides the child label is drawn
    // here.
    Q_UNUSED(event)
    QPainter painter(this);
    // Raised by the same 2 pixels as the text, which keeps the two in line.
    painter.drawPixmap(0, (height() - m_icon.height()) / 2 - 2, m_icon);
    if (m_selected) {
        // The shorter width for types 9 and 10 squeezes the pixmap, since drawing into a rectangle
        // scales it rather than cropping it.
        const int lineWidth = m_underline.width() - ((m_type == 9 || m_type == 10) ? 16 : 0);
        painter.drawPixmap(QRect(m_icon.width() + 6, height() - 8, lineWidth, m_underline.height()), m_underline);
        // A long label leaves no room for the arrow; the underline still marks it.
        const QRect arrow = arrowRect();
        // With the arrow at 172, a label from 30 that is 120 wide ends at 149 and leaves room (153
        // < 172); one 140 wide ends at 169 and does not (173).
        if (m_label->geometry().right() + 4 < arrow.left())
            painter.drawPixmap(arrow, m_arrow);
        // The child label already shows the text; painting it too would double it.
        return;
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawText(QRectF(QRect(textOrigin(), QSize(m_textWidth, m_textHeight))), m_text, QTextOption());
}

void WNavbarButton::changeEvent(QEvent *event)
{
    // Setting the same type again translates the label and measures it anew.
    if (event->type() == QEvent::LanguageChange)
        setType(m_type);
    QPushButton::changeEvent(event);
}

void WNavbarButton::resizeEvent(QResizeEvent *event)
{
    // The text is centred vertically, so its origin moves with the height.
    placeLabel();
    QPushButton::resizeEvent(event);
}
