#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

// The selectable text of a chat bubble. A long text is held in several
// labels stacked without gaps, each of bounded length, so that appending a
// piece to a streaming answer lays out only the last label, however long the
// answer has grown. A label ends at a line break once it is long, or, once
// it is very long, where its label wrapped a line, so the labels read as one
// flowing text. While an answer streams, the last label holds only the line
// being written: the lines above it join the label before it.
class ChatTextBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSoftLength = 256;
    static constexpr int kHardLength = 512;
    // Characters a streaming label grows by before it is laid out again.
    static constexpr int kRelayoutLength = 24;
    // Lines' width of text the open label of a streaming answer grows to
    // before its settled lines move up, and the characters its last line
    // needs first.
    static constexpr double kSettleLines = 1.15;
    static constexpr int kSettledLineStart = 8;

    explicit ChatTextBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    void append(const QString &piece);
    QString text() const { return m_text; }
    // Font and colour of every label; set directly, since a style sheet per
    // label costs a style of its own for each of thousands of labels.
    void setLabelLook(const QFont &font, const QColor &colour);
    QVector<QLabel *> labels() const { return m_labels; }
    // The width the text wraps at once it takes more than a line; the box is
    // narrower while its text is one short line.
    void setWrapWidth(int width) { m_wrapWidth = width; }
    // Places the labels for the box's current size; the owner calls it after
    // moving the box, which may be hidden and get its resize event late.
    void fit() { placeLabels(false); }
    // The height the labels need at that width; only the last one is laid
    // out afresh.
    int contentHeight(int width, bool exact);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *openLabel();
    static int labelHeight(QLabel *label, int width);
    void addToOpen(const QString &part);
    int wrappedCut() const;
    QList<int> lineStarts(const QString &text, int width) const;
    int wrapWidth() const { return m_wrapWidth > 0 ? m_wrapWidth : width(); }
    void settleOpen();
    void closeOpen(int keep, int skip);
    void placeLabels(bool all);

    QString m_text;
    QString m_open; // text of the last label
    QVector<QLabel *> m_labels;
    QVector<int> m_heights; // of the closed labels at the current width
    QFont m_font;
    QFontMetricsF m_metrics { QFont() };
    QColor m_colour;
    int m_width = -1;
    int m_wrapWidth = 0;
    int m_openHeight = 0;
    int m_openHeightLength = -1;
    // Width of the open text, counted piece by piece while streaming, and
    // where the next look at its lines is due.
    double m_openAdvance = 0;
    double m_settleAt = 0;
    // The last closed label ended where a line wrapped: settled lines join it.
    bool m_extendable = false;
    // Pieces, not a whole text set at once.
    bool m_streaming = true;
};
