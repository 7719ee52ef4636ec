#pragma once

#include <QKeyEvent>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QWidget>

// A focused window that keeps the keys it receives, and xdotool to type
// them: what the X server delivers to the program with the focus.
class KeyRecorder : public QWidget
{
public:
    using Key = QPair<int, Qt::KeyboardModifiers>;

    QList<Key> keys;

    bool received(int key) const
    {
        for (const Key &k : keys) {
            if (k.first == key)
                return true;
        }
        return false;
    }

    // xdotool's key syntax: "ctrl+alt+t", "Escape", "space".
    static bool type(const QString &keys) { return run({ QStringLiteral("key"), keys }); }
    static bool run(const QStringList &arguments)
    {
        return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys << Key(event->key(), event->modifiers());
        QWidget::keyPressEvent(event);
    }
};
