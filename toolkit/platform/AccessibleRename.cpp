/*
 * Announces a widget's changed accessible name in one of two ways, chosen at build time: a D-Bus
 * signal put together by hand for Qt before 6.8 with the AT-SPI bridge, or else Qt's own
 * name-change event.
 */
#include "platform/AccessibleRename.h"

#include <QAccessible>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && defined(TIRVEL_ATSPI_BRIDGE)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtGui/private/qspiaccessiblebridge_p.h>

void TellRenamed(QWidget *widget)
{
    QSpiAccessibleBridge *bridge = QSpiAccessibleBridge::instance();
    QAccessibleInterface *renamed = QAccessible::queryAccessibleInterface(widget);
    // Without a bridge there is no connection to send on, and without an interface neither an id
    // nor a name.
    if (!QAccessible::isActive() || !bridge || !renamed)
        return;
    const QDBusConnection bus = bridge->dBusConnection();
    // The bridge's names: objects by their unique id under one prefix, the application at root.
    const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
    QDBusMessage notice = QDBusMessage::createSignal(
        prefix + QString::number(QAccessible::uniqueId(renamed)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // The sender as a structure of two: the connection's unique bus name and the application's
    // root object path.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(prefix + QStringLiteral("root"));
    application.endStructure();
    // The order of the arguments is the signal's signature, siiv(so). QDBusVariant makes the name
    // travel as a variant, not a bare string; it is read here, so the widget must already have its
    // new name.
    notice << QStringLiteral("accessible-name") << 0 << 0
           << QVariant::fromValue(QDBusVariant(renamed->text(QAccessible::Name)))
           << QVariant::fromValue(application);
    bus.send(notice);
}
#else
void TellRenamed(QWidget *widget)
{
    // The event can live on the stack, as updateAccessibility is done with it on return.
    QAccessibleEvent renamed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}
#endif
