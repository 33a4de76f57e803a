#pragma once

// Helpers for tests that run under a real window system (with-xvfb, with-weston).

#include <QString>
#include <QStringList>

// Waits until the window system has handled everything asked of it so far: a new window is
// mapped only after the requests made before it, and shown only once the compositor or window
// manager has answered them. A second such window outlasts answers a first may still have left
// pending. False if none was shown in time.
bool settleWindowSystem();

// Runs a command-line tool to its end; false, with its error output as a warning, if it could not
// be run or failed.
bool runTool(const QString &program, const QStringList &arguments);
