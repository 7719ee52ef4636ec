#pragma once

#include <QObject>
#include <QTimer>

// The repeating tick behind the payment QR renewal. A test hands the renewal
// a clock of its own so that minutes of ticks pass in no time.
class RenewalClock : public QObject
{
    Q_OBJECT

public:
    explicit RenewalClock(QObject *parent = nullptr);

    // Starts ticking every intervalMs from now.
    virtual void start(int intervalMs);
    virtual void stop();
    virtual bool isActive() const;

signals:
    void tick();

private:
    QTimer m_timer;
};
