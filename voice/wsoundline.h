#pragma once

#include <QTimer>
#include <QWidget>

// A level meter: a row of bars of which the first `level` are lit.
class WSoundLine : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxLevel = 16;
    static constexpr int kRepaintMs = 100;

    explicit WSoundLine(QWidget *parent = nullptr);

    void setLevel(int n);
    void stop();

    int level() const { return m_level; }
    bool isActive() const { return m_active; }
    // How many bars a meter of that width shows.
    static int barsFor(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_level = 0;
    bool m_active = false;
};
