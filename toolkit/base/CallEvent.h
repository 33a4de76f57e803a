#pragma once

#include "base/TObject.h"

#include <exception>

class QString;

// Event handlers run the way the message loop runs them: an exception that escapes one is
// reported, and the program goes on. The application object installs the report, its error box;
// until it does, an escaped exception is dropped.
using TExceptionReport = void (*)(const QString &message);
void SetExceptionReport(TExceptionReport report);

// Reports the exception being handled, as an escaped one is.
void ReportEscapedException(std::exception_ptr escaped);

// Runs `work`, reporting whatever escapes it. A template, so the calls Qt makes for every event
// delivered cost no allocation.
template <class Work> void RunGuarded(Work &&work)
{
    try {
        work();
    } catch (...) {
        ReportEscapedException(std::current_exception());
    }
}

void CallEvent(const TNotifyEvent &event, TObject *sender);
void CallEvent(const TKeyPressEvent &event, TObject *sender, QChar &key);
