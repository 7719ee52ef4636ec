#pragma once

#include <QObject>
#include <QString>

#include <atomic>

// The process-wide debug hub. Network clients hand it their traffic lines; it
// forwards them through addText only while a view is attached, and the
// program attaches none, so they are dropped.
class AiDebug : public QObject
{
    Q_OBJECT

public:
    static AiDebug *instance();

    // Any thread.
    static void log(const QString &text);
    // A developer trace: to the hub like log(), and to the terminal (qDebug)
    // only when VORNELLE_TRACES is set to a non-empty value other than "0".
    static void trace(const QString &text);
    // Lets callers skip building a line nobody will see.
    static bool hasView();

    // A developer view, or a test, that wants the lines; null detaches.
    static void attachView(QObject *view);

signals:
    void addText(QString text);

private:
    AiDebug() = default;

    std::atomic<QObject *> m_view { nullptr };
    QMetaObject::Connection m_viewGone;
};
