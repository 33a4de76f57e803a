#include "platform/QtThreadsFirst.h"

#include "platform/QtStartWatch.h"

#include <QAccessible>

void StartQtThreadsFirst()
{
    // The question makes the platform set its bridge up, as the first control would.
    const QtStartWatch watch;
    QAccessible::isActive();
}
