#include "wchatitem.h"

#include "chattextbox.h"
#include "wtip.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace {

const QColor kUserBlue(0, 102, 255);
const QColor kTimeGrey(153, 153, 153);

// Loaded once: a chat shows hundreds of rows.
const QPixmap &robotPicture()
{
    static const QPixmap picture(QStringLiteral(":/Kestrin/icon/Setting/set_icon.png"));
    return picture;
}

const QPixmap &userPicture()
{
    static const QPixmap picture(QStringLiteral(":/Kestrin/icon/chat/CustomerService.png"));
    return picture;
}

const QIcon &copyIcon()
{
    static const QIcon icon(QStringLiteral(":/Kestrin/icon/copy.png"));
    return icon;
}

QFont rowFont(const QWidget *parent, int fontSize)
{
    QFont font = parent ? parent->font() : QApplication::font();
    font.setFamily(QStringLiteral("MicrosoftYaHei"));
    font.setPointSize(std::max(1, fontSize));
    return font;
}

} // namespace

WChatItem::WChatItem(QWidget *parent, int fontSize, int kind)
    : QWidget(parent)
    , m_kind(kind)
    , m_fontSize(fontSize)
    , m_font(rowFont(parent, fontSize))
    , m_measure(m_font, 0)
    , m_textBox(new ChatTextBox(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The row's font comes from its parent; a style sheet per row would cost
    // a style of its own for each of hundreds of rows.
    setFont(m_font);
    m_lineSpacing = int(QFontMetricsF(m_font).lineSpacing());
    m_textBox->setLabelLook(m_font, kind == ChatItem_User ? QColor(0xff, 0xff, 0xff) : QColor(0x33, 0x33, 0x33));
    m_textBox->hide();
}

WChatItem::~WChatItem() = default;

int WChatItem::verticalShift(int fontSize)
{
    if (fontSize < 16)
        return 2;
    if (fontSize <= 23)
        return fontSize / 2;
    return fontSize / 2 + 4;
}

QSize WChatItem::measureText(const QString &text) const
{
    return ChatTextMeasure::measure(m_font, width() - kMargins, text);
}

QSize WChatItem::layoutBubble(const QString &text)
{
    m_text = text;
    // The piece-by-piece measure starts when a piece arrives: stored rows
    // never grow.
    m_measureStarted = false;
    const QSize measured = measureText(text);
    // The labels are cut where they wrap at the width they will have: that
    // of the text and the two pixels placeChildren adds.
    m_textBox->resize(std::max(0, measured.width() - kMargins) + 2, m_textBox->height());
    m_textBox->setText(text);
    return applyMeasure(measured, true);
}

QSize WChatItem::relayout()
{
    if (!m_measureStarted)
        return remeasure();
    return applyMeasure(m_measure.size(), false);
}

QSize WChatItem::remeasure()
{
    return applyMeasure(measureText(m_text), true);
}

QSize WChatItem::applyMeasure(const QSize &measured, bool exact)
{
    const int w = width();
    m_limit = w - kMargins;
    m_robotAvatar = QRect(20, 10, 40, 40);
    m_userAvatar = QRect(w - 60, 10, 40, 40);
    const int mw = measured.width();
    // The rules measure a long text short of what its wrapped lines need;
    // the row grows to show all of it.
    int mh = measured.height();
    if (m_kind == ChatItem_Robot || m_kind == ChatItem_User) {
        const int needed = m_textBox->contentHeight(std::max(0, mw - kMargins) + 2, exact) + m_lineSpacing + 10;
        mh = std::max(mh, needed);
    }
    const int h = std::max(mh + 10, 30);
    m_robotArrow = QRect(65, m_lineSpacing / 2, 6, h - m_lineSpacing);
    m_userArrow = QRect(w - 71, m_lineSpacing / 2, 6, h - m_lineSpacing);
    const int textWidth = mw - kMargins;
    const int top = 3 * (m_lineSpacing / 4);
    m_robotBubble = QRect(71, top, textWidth + 24, h - m_lineSpacing);
    m_userBubble = QRect(w - textWidth - 95, top, textWidth + 24, h - m_lineSpacing);
    const QRect robotText(83, top + 20, textWidth, h - m_lineSpacing - 20);
    const QRect userText(w - textWidth - 83, top + 20, textWidth, h - m_lineSpacing - 20);
    // Most pieces of a streaming answer change no rectangle: the label
    // repaints its own text, the bubble stays.
    if (robotText != m_robotText || userText != m_userText) {
        m_robotText = robotText;
        m_userText = userText;
        update();
    }
    placeChildren();
    return QSize(mw, h + 10);
}

void WChatItem::setText(const QString &text, const QString &time, const QSize &size, int kind)
{
    if (text != m_text) {
        m_text = text;
        m_textBox->setText(text);
    }
    m_time = time;
    m_kind = kind;
    resize(size);
    m_timeLabel = QDateTime::fromSecsSinceEpoch(time.toLongLong()).toString(QStringLiteral("hh:mm"));
    placeChildren();
    update();
}

void WChatItem::appendText(const QString &piece)
{
    if (!m_measureStarted) {
        m_measure = ChatTextMeasure(m_font, width() - kMargins);
        m_measure.reset(m_text);
        m_measureStarted = true;
        // The text box is as wide as the text wraps at once it is a line long.
        m_textBox->setWrapWidth(std::max(0, width() - kMargins) + 2);
    }
    m_text += piece;
    m_measure.append(piece);
    m_textBox->append(piece);
}

void WChatItem::placeChildren()
{
    // Placed with the rectangles rather than while painting, so that a paint
    // never moves a child and asks for another paint.
    if (m_kind != ChatItem_Robot && m_kind != ChatItem_User) {
        m_textBox->hide();
        if (m_copy)
            m_copy->hide();
        return;
    }
    const QRect t = m_kind == ChatItem_User ? m_userText : m_robotText;
    const int c = verticalShift(m_fontSize);
    // Two pixels more than the truncated text width, inside the bubble's
    // margin: a line measured at its exact width then does not wrap.
    m_textBox->setGeometry(t.x(), t.y() - c, std::max(0, t.width() + 2), std::max(0, t.height()));
    m_textBox->fit();
    if (m_copy) {
        // A user bubble can be shorter than the icon above its text: the icon
        // sits beside it, level with the first line.
        if (m_kind == ChatItem_User)
            m_copy->move(m_userBubble.x() - 16 - 6, t.y() - c + (m_lineSpacing - 16) / 2);
        else
            m_copy->move(t.x() + t.width() - 16 - 4, t.y() - 18);
    }
    if (m_painted) {
        m_textBox->show();
        if (m_copy)
            m_copy->show();
    }
}

void WChatItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const int c = verticalShift(m_fontSize);
    if (m_kind == ChatItem_Robot) {
        painter.drawPixmap(m_robotAvatar, robotPicture());
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(
            QRect(m_robotBubble.x(), m_robotBubble.y() - c, m_robotBubble.width() + 2, m_robotBubble.height() + 2), 4,
            4);
        const QPointF arrow[3] = { QPointF(m_robotArrow.x(), 34), QPointF(m_robotArrow.x() + m_robotArrow.width(), 29),
                                   QPointF(m_robotArrow.x() + m_robotArrow.width(), 39) };
        painter.drawPolygon(arrow, 3);
    } else if (m_kind == ChatItem_User) {
        painter.drawPixmap(m_userAvatar, userPicture());
        painter.setBrush(kUserBlue);
        painter.drawRoundedRect(
            QRect(m_userBubble.x(), m_userBubble.y() - c, m_userBubble.width(), m_userBubble.height()), 4, 4);
        const QPointF arrow[3] = { QPointF(m_userArrow.x() + m_userArrow.width(), 35), QPointF(m_userArrow.x(), 30),
                                   QPointF(m_userArrow.x(), 40) };
        painter.drawPolygon(arrow, 3);
    } else {
        QFont font(QStringLiteral("MicrosoftYaHei"));
        font.setPointSize(std::max(1, m_fontSize));
        painter.setFont(font);
        painter.setPen(kTimeGrey);
        painter.drawText(rect(), Qt::AlignCenter, m_timeLabel);
    }
    if (!m_painted) {
        m_painted = true;
        if (m_kind == ChatItem_Robot || m_kind == ChatItem_User) {
            // Made with the first paint: most stored rows are never in view.
            m_copy = new QPushButton(this);
            m_copy->setFixedSize(16, 16);
            m_copy->setCursor(Qt::PointingHandCursor);
            m_copy->setFlat(true);
            m_copy->setIcon(copyIcon());
            m_copy->setIconSize(QSize(16, 16));
            connect(m_copy, &QPushButton::clicked, this, &WChatItem::copyText);
            placeChildren();
            m_textBox->show();
            m_copy->show();
        }
    }
}

void WChatItem::copyText()
{
    QApplication::clipboard()->setText(m_text);
    WTip::showMessage(this, tr("Content copied"));
}

void WChatItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QApplication::clipboard()->setText(m_text);
    QWidget::mouseReleaseEvent(event);
}
