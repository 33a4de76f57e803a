#pragma once

// Qt starts threads of its own at the first question about accessibility, which a control's
// first change asks: the accessibility bridge opens the session bus on Qt's D-Bus thread. Qt
// cannot go on without them, where the program can do without its own (a picture then decodes
// on the main thread). Called once the application object is made, before the program starts a
// thread of its own, this has Qt start its threads first, so that where the process may start
// only so few threads that one must go without, it is the program's; and where Qt cannot start
// one, the start ends with one line (QtStartWatch.h) instead of waiting for it for ever.
// `setUpAccessibility` runs first, under the same watch: what must be in place before the bridge
// hands out its first interface, and may ask the first question itself.
void StartQtThreadsFirst(void (*setUpAccessibility)());
