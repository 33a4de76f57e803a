/*
 * Keeps both the quiet mark and each pending notice as dynamic properties on the object itself, so
 * no separate table has to be cleaned up.
 */
#include "controls/AccessibleNotice.h"

#include <QAccessible>
#include <QObject>
#include <QVariant>

namespace {
constexpr const char *kQuietProperty = "accessibleQuiet";
} // namespace

void SetQuietly(QObject *object, const std::function<void()> &set)
{
    object->setProperty(kQuietProperty, true);
    set();
    object->setProperty(kQuietProperty, QVariant());
}

bool BeingSetQuietly(const QObject *object)
{
    return object->property(kQuietProperty).toBool();
}

void NoticeOnNextTurn(QObject *object, const char *kind, std::function<void()> send)
{
    if (!QAccessible::isActive() || object->property(kind).toBool())
        return;
    // Marked before queuing, so a repeat request returns early and its `send` is dropped.
    object->setProperty(kind, true);
    QMetaObject::invokeMethod(
        object,
        [object, kind, send = std::move(send)] {
            // Cleared first, so that `send` can itself request another notice.
            object->setProperty(kind, QVariant());
            send();
        },
        Qt::QueuedConnection);
}
