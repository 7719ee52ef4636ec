#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// Base of the program's top-level windows without a system title bar: drags
// the window by its inner area, resizes it by 10-pixel edge bands and 20x20
// corner squares, and can maximise on a double click. It draws nothing.
//
// A subclass that handles one of the pointer events itself must call the
// handler of this class for that event.
class FrameLessWidget : public QWidget
{
    Q_OBJECT

public:
    // Hit regions of hitRegion().
    enum Region {
        Inner = 0,
        Top = 1,
        Bottom = 2,
        Left = 3,
        Right = 4,
        BottomRight = 5,
        TopRight = 6,
        TopLeft = 7,
        BottomLeft = 8,
    };

    explicit FrameLessWidget(QWidget *parent = nullptr);
    ~FrameLessWidget() override;

    // resizeMode: 1 resizable by edges and corners, 0 fixed size.
    void setOptions(bool movable, int resizeMode, bool doubleClickMaximise);
    int hitRegion(const QPoint &pos) const;
    void updateCursor(int region);

    bool isMovable() const { return m_movable; }
    int resizeMode() const { return m_resizeMode; }
    bool isDoubleClickMaximise() const { return m_doubleClickMaximise; }

protected:
    // Where a window dragged to topLeft ends when the button is released; a
    // subclass moves it back to keep what must stay reachable on a screen.
    virtual QPoint reachablePosition(const QPoint &topLeft) const { return topLeft; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void resizeFromPress(const QPoint &delta);

    bool m_movable = true;
    bool m_doubleClickMaximise = false;
    int m_resizeMode = 1;
    bool m_maximised = false;
    bool m_pressed = false;
    int m_regionAtPress = Inner;
    bool m_dragged = false;
    QPoint m_globalPosAtPress;
    QPoint m_dragTarget;
    QRect m_geometryAtPress;
};
