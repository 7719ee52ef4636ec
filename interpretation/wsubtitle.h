#pragma once

#include "subtitleitem.h"

#include <QFont>
#include <QWidget>

#include <vector>

// The canvas of the subtitle view: entries laid out one below the other and
// painted by hand. Line sizes are estimated from one width measurement, so
// adding or changing the last entry costs the same however many there are;
// painting covers only the entries in the exposed area.
class WSubtitle : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpacing = 16;
    static constexpr int kMinimumHeight = 155;

    explicit WSubtitle(QWidget *parent = nullptr);
    ~WSubtitle() override;

    void addSubtitle(const QString &src, const QString &dst);
    // Nothing when there is no entry.
    void updateLastSubtitle(const QString &src, const QString &dst);
    void clearSubtitle();
    void setLabels(const QString &srcLabel, const QString &dstLabel);
    void setShowSource(bool show);
    bool showSource() const { return m_showSource; }
    QString srcLabel() const { return m_srcLabel; }
    QString dstLabel() const { return m_dstLabel; }

    // The point size of measuring and painting; existing entries keep their
    // layout until the next full layout.
    void setFontSize(int size) { m_fontSize = size; }
    int fontSize() const { return m_fontSize; }
    // The font lines are measured and painted with.
    QFont textFont() const;

    const std::vector<SubtitleItem> &entries() const { return m_entries; }

    // The size of "label:text" on a canvas of the current width.
    QSize lineSize(const QString &label, const QString &text) const;
    void layoutEntry(SubtitleItem &item, int top) const;
    void relayoutAll();

    QSize sizeHint() const override;

signals:
    void subtitleAdd();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int bottom() const;

    bool m_showSource = false;
    QString m_srcLabel;
    QString m_dstLabel;
    std::vector<SubtitleItem> m_entries;
    int m_fontSize = 12;
};
