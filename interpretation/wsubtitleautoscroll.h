#pragma once

#include <QSet>
#include <QWidget>

class QScrollArea;
class WSubtitle;

// The scroll container of the subtitle canvas. It follows the newest entry by
// smooth scrolling, one pixel per tick of a 16 ms timer per change, until the
// bottom is reached; scrolling up suspends following and reaching the bottom
// again resumes it.
class WSubtitleAutoScroll : public QWidget
{
    Q_OBJECT

public:
    explicit WSubtitleAutoScroll(QWidget *parent = nullptr);
    ~WSubtitleAutoScroll() override;

    WSubtitle *subtitle() const { return m_subtitle; }
    QScrollArea *scrollArea() const { return m_area; }
    void setFontSize(int size);

    bool isFollowing() const { return !m_userScrolled; }
    int runningFollowTimers() const { return m_followTimers.size(); }
    // Tests shorten the tick.
    void setFollowInterval(int ms) { m_followInterval = ms; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void relayout();
    void onSubtitleAdd();
    void onScrollValueChanged(int value);

    QScrollArea *m_area = nullptr;
    WSubtitle *m_subtitle = nullptr;
    QSet<int> m_followTimers;
    int m_followInterval = 16;
    bool m_userScrolled = false;
    int m_lastPosition = 0;
};
