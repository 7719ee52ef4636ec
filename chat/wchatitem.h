#pragma once

#include "chatitemtype.h"
#include "chattextmeasure.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class ChatTextBox;
class QPushButton;

// One row of the chat list: a robot answer in a white bubble on the left, a
// user message in a blue bubble on the right, or a time separator. The row
// measures its text to find its own size; the list gives it that size.
class WChatItem : public QWidget
{
    Q_OBJECT

public:
    // Width taken by avatars, arrows and bubble margins beside the text.
    static constexpr int kMargins = 174;

    WChatItem(QWidget *parent, int fontSize, int kind);
    ~WChatItem() override;

    // Stores the text and computes every rectangle for the current width;
    // returns the row size.
    QSize layoutBubble(const QString &text);
    // The size for the stored text, from what the pieces appended so far
    // added to the measure; no pass over the whole text.
    QSize relayout();
    // The same size measured afresh over the whole text, for when an answer
    // is complete.
    QSize remeasure();
    QSize measureText(const QString &text) const;
    void setText(const QString &text, const QString &time, const QSize &size, int kind);
    void appendText(const QString &piece);

    QString text() const { return m_text; }
    QString time() const { return m_time; }
    QString timeLabel() const { return m_timeLabel; }
    int kind() const { return m_kind; }
    int fontSize() const { return m_fontSize; }
    int lineSpacing() const { return m_lineSpacing; }
    QFont measuringFont() const { return m_font; }
    QRect robotBubble() const { return m_robotBubble; }
    QRect userBubble() const { return m_userBubble; }
    QRect robotText() const { return m_robotText; }
    QRect userText() const { return m_userText; }
    QRect robotArrow() const { return m_robotArrow; }
    QRect userArrow() const { return m_userArrow; }
    ChatTextBox *textBox() const { return m_textBox; }
    // Null until the row was first painted.
    QPushButton *copyButton() const { return m_copy; }

    // How far the bubble is drawn above its rectangle for a point size.
    static int verticalShift(int fontSize);

public slots:
    void copyText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSize applyMeasure(const QSize &measured, bool exact);
    void placeChildren();

    QString m_text;
    QString m_time;
    QString m_timeLabel;
    int m_kind;
    int m_fontSize;
    QFont m_font;
    int m_limit = 0;
    int m_lineSpacing = 0;
    ChatTextMeasure m_measure;
    QRect m_robotAvatar;
    QRect m_userAvatar;
    QRect m_robotArrow;
    QRect m_userArrow;
    QRect m_robotBubble;
    QRect m_userBubble;
    QRect m_robotText;
    QRect m_userText;
    ChatTextBox *m_textBox;
    QPushButton *m_copy = nullptr;
    bool m_measureStarted = false;
    bool m_painted = false;
};
