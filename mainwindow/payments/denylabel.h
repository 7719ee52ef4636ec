#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A text with a line through it: a card's former price.
class DenyLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kWidth = 143;
    static constexpr int kHeight = 51;

    explicit DenyLabel(QWidget *parent = nullptr);

    // An empty text draws nothing.
    void setText(const QString &text, int pixelSize);
    void setColors(const QColor &text, const QColor &line);

    QString deniedText() const { return m_text; }
    QColor textColor() const { return m_textColor; }
    QColor lineColor() const { return m_lineColor; }
    // The struck line, from its left end to its right end.
    QLine strikeLine() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text = QStringLiteral("text001");
    int m_textWidth = 0;
    int m_textHeight = 0;
    QColor m_textColor = QColor(0, 0, 0, 20);
    QColor m_lineColor = Qt::red;
};
