#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QPainter;
class QPushButton;
class QStyleOptionViewItem;
class QWidget;

// The icon buttons that the history delegates paint into a table cell: where
// they are drawn, where a click hits them, and the pointing-hand cursor shown
// while the pointer is over one.
class RowButtons : public QObject
{
    Q_OBJECT

public:
    // icons: the image of each button from the left.
    RowButtons(const QStringList &icons, bool focusState, QObject *parent = nullptr);
    ~RowButtons() override;

    // One button is the delete button; with more, the first one is `first`.
    static QStringList icons(const QString &first, int count);
    // The button count a delegate works with: at least one.
    static int validCount(int count) { return count < 1 ? 1 : count; }

    int count() const { return int(m_icons.size()); }

    void paint(QPainter *painter, const QRect &cell) const;
    static QRect paintRect(const QRect &cell, int index, int count);
    // Equal slices of the cell, less 4 pixels on each side of the cell.
    static QRect hitSlice(const QRect &cell, int index, int count);
    static QString styleSheet(const QString &icon);

    // A mouse event over the cell of option: stores its position, visits
    // every button's hit slice in order with whether the pointer is inside,
    // and shows the hand while the pointer moves over a button. Other events
    // are left alone.
    void handle(QEvent *event, const QStyleOptionViewItem &option, QPoint &lastPos,
                const std::function<void(int button, bool inside)> &visit);

    // The hand is pushed as an override cursor at most once, and only ours is
    // ever popped; it also goes when the pointer leaves the view or moves on
    // to another column, where this delegate hears nothing.
    void showHand(const QWidget *view);
    void restoreCursor();
    bool isShowingHand() const { return m_handShown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_icons;
    bool m_focusState;
    bool m_handShown = false;
    QPointer<QWidget> m_viewport;
    mutable std::vector<std::unique_ptr<QPushButton>> m_buttons;
};
