#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

// A borderless one-line message that fades out over its life and can be
// closed by a small cross. WTip, CTip and CTCopyTip differ only in how long
// they live, whether the cross reacts and what happens at the end.
class FadingToast : public QWidget
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>; // monotonic, nanoseconds

    // Painted at the next repaint; no repaint is requested.
    void setText(const QString &text);
    QString text() const { return m_text; }

    float opacity() const { return m_opacity; }
    int life() const { return m_life; }
    QRect closeBox() const { return m_closeBox; }
    // Where a pointer reaches the cross: the close box grown by 7 pixels.
    QRect closeHotArea() const { return m_closeBox.adjusted(-7, -7, 7, 7); }
    bool isFading() const { return m_timerId != 0; }

    // The fade follows this clock, so it stays linear in real time however
    // late the ticks come; tests replace it.
    void setClock(Clock clock);

protected:
    enum class Ending {
        DeleteSelf, // close and delete
        Hide, // hide, to be shown again by the owner
    };

    FadingToast(QWidget *parent, int lifeSeconds, Ending ending, bool closable);

    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void end();

    float m_opacity = 0;
    int m_life;
    QRect m_closeBox;
    QString m_text;
    qint64 m_shownAt = 0;
    int m_timerId = 0;
    Ending m_ending;
    bool m_closable;
    Clock m_clock;
};
