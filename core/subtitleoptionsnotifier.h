#pragma once

#include <QObject>

// The translation settings page stores the subtitle options in SystemConfig
// and says so here; the interpretation window, in another feature, follows.
class SubtitleOptionsNotifier : public QObject
{
    Q_OBJECT

public:
    static SubtitleOptionsNotifier *instance();

    // GUI thread.
    void notifyShowSourceChanged() { emit showSourceChanged(); }
    void notifyColoursChanged() { emit coloursChanged(); }

signals:
    // "Color/TransSD" changed.
    void showSourceChanged();
    // "Color/TransTl", "Color/TransOg" or "Color/TransBk" changed.
    void coloursChanged();

private:
    SubtitleOptionsNotifier() = default;
};
