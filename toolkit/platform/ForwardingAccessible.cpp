/*
 * Passes accessibility queries on to a wrapped interface, looked up by id at each use, so a
 * subclass overrides only what it changes. When the look-up finds nothing, queries give neutral
 * answers, such as a null pointer, no children or an index of -1. MadeBeneath gives a wrapping
 * factory the interface to wrap, using the factory's own guard to keep it from wrapping without
 * end.
 */
#include "platform/ForwardingAccessible.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <utility>

ForwardingAccessible::ForwardingAccessible(QAccessibleInterface *inner)
    : innerId_(QAccessible::uniqueId(inner))
{
}

ForwardingAccessible::~ForwardingAccessible()
{
    QAccessible::deleteAccessibleInterface(innerId_);
}

bool ForwardingAccessible::isValid() const
{
    // False both when the wrapped interface is gone and when it is still there but reports itself
    // invalid.
    return inner() && inner()->isValid();
}

QObject *ForwardingAccessible::object() const
{
    return inner() ? inner()->object() : nullptr;
}

QWindow *ForwardingAccessible::window() const
{
    return inner() ? inner()->window() : nullptr;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
ForwardingAccessible::relations(QAccessible::Relation match) const
{
    return inner() ? inner()->relations(match)
                   : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
}

QAccessibleInterface *ForwardingAccessible::focusChild() const
{
    return inner() ? inner()->focusChild() : nullptr;
}

QAccessibleInterface *ForwardingAccessible::childAt(int x, int y) const
{
    return inner() ? inner()->childAt(x, y) : nullptr;
}

QAccessibleInterface *ForwardingAccessible::parent() const
{
    return inner() ? inner()->parent() : nullptr;
}

QAccessibleInterface *ForwardingAccessible::child(int index) const
{
    return inner() ? inner()->child(index) : nullptr;
}

int ForwardingAccessible::childCount() const
{
    return inner() ? inner()->childCount() : 0;
}

int ForwardingAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return inner() && child ? inner()->indexOfChild(child) : -1;
}

QString ForwardingAccessible::text(QAccessible::Text t) const
{
    return inner() ? inner()->text(t) : QString();
}

void ForwardingAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (inner())
        inner()->setText(t, text);
}

QRect ForwardingAccessible::rect() const
{
    return inner() ? inner()->rect() : QRect();
}

QAccessible::Role ForwardingAccessible::role() const
{
    return inner() ? inner()->role() : QAccessible::NoRole;
}

QAccessible::State ForwardingAccessible::state() const
{
    return inner() ? inner()->state() : QAccessible::State();
}

QColor ForwardingAccessible::foregroundColor() const
{
    return inner() ? inner()->foregroundColor() : QColor();
}

QColor ForwardingAccessible::backgroundColor() const
{
    return inner() ? inner()->backgroundColor() : QColor();
}

void *ForwardingAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The pointer belongs to the wrapped interface, so calls through it bypass the wrapper. A
    // subclass that changes such an interface must answer for its type before falling back to
    // this.
    return inner() ? inner()->interface_cast(type) : nullptr;
}

QAccessibleInterface *MadeBeneath(QObject *object, const QObject *&making)
{
    // The second test catches the factory being asked again for the object it is wrapping; its
    // null sends Qt on to the next factory.
    if (!object || object == making)
        return nullptr;
    // The outer value is put back afterwards, so look-ups may nest: if making A leads to making B,
    // the guard goes from A to B and back to A, and A is still declined.
    const QObject *outer = std::exchange(making, object);
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
    making = outer;
    return made;
}
