#pragma once

#include <QtGlobal>

class RuntimeFolderProbe;

// Made around the making of Qt's application object, and around the start of Qt's own threads
// (QtThreadsFirst.h). Qt reports a start that cannot go on (no window system to connect to, no
// platform plugin to take) with a fatal message and aborts: a core file in the current folder,
// and the advice to reinstall the program. A thread of its own that it cannot start it reports
// with a warning, and then waits for that thread for ever. While a QtStartWatch lives, the one
// and the other end the process at once instead, with exit code 1 and one line on the standard
// error: the display missing (MissingDisplay.h), or else Qt's reason. What Qt printed on its way
// there is dropped. Where the start goes on, Qt's messages are printed when the watch goes, as Qt
// prints them, but for those the given probe explains.
class QtStartWatch {
public:
    explicit QtStartWatch(const RuntimeFolderProbe *probe = nullptr);
    ~QtStartWatch();

    QtStartWatch(const QtStartWatch &) = delete;
    QtStartWatch &operator=(const QtStartWatch &) = delete;

private:
    const RuntimeFolderProbe *probe_;
    QtMessageHandler previous_;
};
