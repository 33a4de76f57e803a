#include "platform/QtThreadsFirst.h"

#include "platform/QtStartWatch.h"

#include <QAccessible>

void StartQtThreadsFirst(void (*setUpAccessibility)())
{
    const QtStartWatch watch;
    setUpAccessibility();
    // The question makes the platform set its bridge up, as the first control would.
    QAccessible::isActive();
}
