#pragma once

#include "platform/RuntimeFolderProbe.h"

#include <QtGlobal>

// Made around the making of Qt's application object. Qt reports a start that cannot go on (no
// window system to connect to, no platform plugin to take) with a fatal message and aborts: a core
// file in the current folder, and the advice to reinstall the program. While a QtStartWatch lives,
// a fatal message ends the process at once instead, with exit code 1 and one line on the standard
// error that names the display missing (MissingDisplay.h) or else gives Qt's reason; what Qt
// printed on its way there is dropped. Where the start goes on, Qt's messages are printed when the
// watch goes, as Qt prints them, but for those the RuntimeFolderProbe it holds explains.
class QtStartWatch {
public:
    QtStartWatch();
    ~QtStartWatch();

    QtStartWatch(const QtStartWatch &) = delete;
    QtStartWatch &operator=(const QtStartWatch &) = delete;

private:
    RuntimeFolderProbe runtimeFolder_;
    QtMessageHandler previous_ = nullptr;
};
