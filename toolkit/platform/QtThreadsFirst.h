#pragma once

// Qt starts threads of its own as the first window is built: the accessibility bridge opens the
// session bus, on Qt's D-Bus thread, at the first change a control reports. Qt cannot go on
// without them, where the program can do without its own (a picture then decodes on the main
// thread). Called before the program starts a thread of its own, this has Qt start its threads
// first, so that where the process may start only so few threads that one must go without, it
// is the program's.
void StartQtThreadsFirst();
