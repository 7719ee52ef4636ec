/*
 * Holds the subtitle canvas in a scroll area, sizes it by hand and moves the view towards the
 * newest entry. A change in the canvas first resizes it, then starts a timer whose ticks push the
 * scroll bar down step by step. The scroll bar's own value changes show whether the view was moved
 * up, which stops the timers, or is at the bottom, which allows new ones.
 */
#include "wsubtitleautoscroll.h"

#include "kitstyle.h"
#include "wscrollbar.h"
#include "wsubtitle.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimerEvent>

WSubtitleAutoScroll::WSubtitleAutoScroll(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("subtitleScrollArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setStyleSheet(QStringLiteral("background:transparent"));
    m_area->setVerticalScrollBar(new WScrollBar(m_area));
    m_area->setHorizontalScrollBar(new WScrollBar(m_area));
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setGeometry(0, 0, width(), height());
    m_subtitle = new WSubtitle;
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    // The viewport becomes the canvas's parent, and thus the width that WSubtitle::sizeHint()
    // works from.
    m_area->setWidget(m_subtitle);
    m_area->viewport()->installEventFilter(this);

    connect(m_subtitle, &WSubtitle::subtitleAdd, this, &WSubtitleAutoScroll::onSubtitleAdd);
    // Connected after the custom scroll bar is in place; a connection to the earlier bar would be
    // lost with it.
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &WSubtitleAutoScroll::onScrollValueChanged);
}

WSubtitleAutoScroll::~WSubtitleAutoScroll() = default;

// Does not lay out existing entries; they keep their rectangles until relayout() runs.
void WSubtitleAutoScroll::setFontSize(int size)
{
    QFont font(KitStyle::fontFamily());
    font.setPointSize(size);
    m_subtitle->setFont(font);
    m_subtitle->setFontSize(size);
}

void WSubtitleAutoScroll::resizeEvent(QResizeEvent *event)
{
    m_area->setGeometry(0, 0, event->size().width(), event->size().height());
    relayout();
    QWidget::resizeEvent(event);
}

bool WSubtitleAutoScroll::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport takes its size after the container's (and again when the
    // scroll bar comes or goes): the canvas width follows it.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize
        && m_subtitle->width() != m_subtitle->sizeHint().width())
        relayout();
    return QWidget::eventFilter(watched, event);
}

void WSubtitleAutoScroll::relayout()
{
    // The width first: the full layout measures lines against it.
    m_subtitle->resize(m_subtitle->sizeHint().width(), m_subtitle->height());
    m_subtitle->relayoutAll();
    // Now the height, which is known once the lines have been measured.
    m_subtitle->resize(m_subtitle->sizeHint());
}

void WSubtitleAutoScroll::onSubtitleAdd()
{
    // Resized before the timer starts, so the scroll range already includes the new entry.
    m_subtitle->resize(m_subtitle->sizeHint());
    if (!m_userScrolled)
        m_followTimers.insert(startTimer(m_followInterval, Qt::PreciseTimer));
}

void WSubtitleAutoScroll::timerEvent(QTimerEvent *event)
{
    if (!m_followTimers.contains(event->timerId())) {
        QWidget::timerEvent(event);
        return;
    }
    QScrollBar *bar = m_area->verticalScrollBar();
    // Checked before the step, so a timer ends one tick after arrival: from 98 with a maximum of
    // 100, two ticks move and the third stops it.
    bool done = bar->sliderPosition() == bar->maximum();
    if (!done)
        bar->setSliderPosition(bar->sliderPosition() + 1);
    if (done || m_userScrolled) {
        killTimer(event->timerId());
        m_followTimers.remove(event->timerId());
    }
}

void WSubtitleAutoScroll::onScrollValueChanged(int value)
{
    Q_UNUSED(value)
    QScrollBar *bar = m_area->verticalScrollBar();
    const int position = bar->sliderPosition();
    // Direction alone decides: the timers just move down, so a smaller position counts as
    // scrolling up. When the range shrinks, the position drops as well, but it then equals the
    // maximum and the check below undoes the flag. That check therefore has to come last.
    if (position < m_lastPosition)
        m_userScrolled = true;
    m_lastPosition = position;
    if (position == bar->maximum())
        m_userScrolled = false;
}

void WSubtitleAutoScroll::enterEvent(QEvent *event)
{
    event->ignore();
}

void WSubtitleAutoScroll::leaveEvent(QEvent *event)
{
    event->ignore();
}

void WSubtitleAutoScroll::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    event->ignore();
}
