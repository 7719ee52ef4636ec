/*
 * Passes debug lines to one shared object whose addText signal fires only while the atomic view
 * pointer is set; attaching stores that pointer and the view's destruction clears it.
 */
#include "aidebug.h"

#include <QDebug>

AiDebug *AiDebug::instance()
{
    static AiDebug hub;
    return &hub;
}

void AiDebug::log(const QString &text)
{
    AiDebug *hub = instance();
    if (hub->m_view.load(std::memory_order_acquire))
        emit hub->addText(text);
}

void AiDebug::trace(const QString &text)
{
    // Evaluated once, on the first trace; later changes to the environment have no effect.
    static const bool toTerminal = [] {
        const QByteArray value = qgetenv("VORNELLE_TRACES");
        return !value.isEmpty() && value != "0";
    }();
    log(text);
    if (toTerminal)
        qDebug().noquote() << text;
}

bool AiDebug::hasView()
{
    return instance()->m_view.load(std::memory_order_acquire) != nullptr;
}

void AiDebug::attachView(QObject *view)
{
    AiDebug *hub = instance();
    // The previous view's hook goes first; otherwise its later destruction would null the pointer
    // to the new view.
    QObject::disconnect(hub->m_viewGone);
    hub->m_view.store(view, std::memory_order_release);
    if (view) {
        hub->m_viewGone = QObject::connect(
            view, &QObject::destroyed, hub, [hub] { hub->m_view.store(nullptr, std::memory_order_release); },
            Qt::DirectConnection);
    }
}
