#include "controls/AccessibleNotice.h"

#include <QAccessible>
#include <QObject>
#include <QVariant>

void NoticeOnNextTurn(QObject *object, const char *kind, std::function<void()> send)
{
    if (!QAccessible::isActive() || object->property(kind).toBool())
        return;
    object->setProperty(kind, true);
    QMetaObject::invokeMethod(
        object,
        [object, kind, send = std::move(send)] {
            object->setProperty(kind, QVariant());
            send();
        },
        Qt::QueuedConnection);
}
