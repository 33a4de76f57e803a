#include "platform/Announcement.h"

#include <QString>

// Qt 6.8 brought the announcement; before it, the notification role covers Qt 6.4 to 6.7.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
QAccessible::Role LiveLineRole()
{
    return QAccessible::StaticText;
}

void AnnounceLine(QObject *line, const QString &text)
{
    QAccessibleAnnouncementEvent event(line, text);
    QAccessible::updateAccessibility(&event);
}
#else
QAccessible::Role LiveLineRole()
{
    return QAccessible::Notification;
}

void AnnounceLine(QObject *line, const QString &)
{
    QAccessibleEvent event(line, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
#endif
