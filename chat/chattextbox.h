#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

// The selectable text of a chat bubble. A long text is held in several
// labels stacked without gaps, each of bounded length, so that appending a
// piece to a streaming answer lays out only the last label, however long the
// answer has grown. A label ends at a line break once it is long, or at a
// blank (else anywhere) once it is very long.
class ChatTextBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSoftLength = 512;
    static constexpr int kHardLength = 1024;

    explicit ChatTextBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    void append(const QString &piece);
    QString text() const { return m_text; }
    // The label style sheet, applied to every label.
    void setLabelStyle(const QString &style);
    QVector<QLabel *> labels() const { return m_labels; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *openLabel();
    void addToOpen(const QString &part);
    void closeOpen(int keep, int skip);
    void placeLabels(bool all);

    QString m_text;
    QString m_open; // text of the last label
    QVector<QLabel *> m_labels;
    QVector<int> m_heights; // of the closed labels at the current width
    QString m_style;
    int m_width = -1;
};
