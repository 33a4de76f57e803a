#pragma once

// Helpers for tests that run under a real window system (with-xvfb, with-weston).

#include <QString>
#include <QStringList>

// Waits until the window system has handled everything asked of it so far: a new window is
// mapped only after the requests made before it, and shown only once the compositor or window
// manager has answered them. A second such window outlasts answers a first may still have left
// pending. False if none was shown in time.
bool settleWindowSystem();

// Ends a test that cannot run here (no window system of its own, a tool missing) as skipped: prints
// a SKIP line and exits with 77, the code every runner and CTest take for a skip.
[[noreturn]] void skipTest(const QString &reason);

// Ends the test as skipped unless each tool is installed.
void requireTools(const QStringList &tools);

// Runs a command-line tool to its end; false, with its error output as a warning, if it could not
// be run or failed.
bool runTool(const QString &program, const QStringList &arguments);
