/*
 * Calls event handlers under RunGuarded and turns an exception that escapes one into a message for
 * the installed report. An empty handler is skipped.
 */
#include "base/CallEvent.h"

#include <QString>

#include <stdexcept>

namespace {
TExceptionReport exceptionReport = nullptr;

QString messageOf(std::exception_ptr escaped)
{
    try {
        // Rethrowing lets the catch clauses sort the exception by type; `escaped` must not be
        // null.
        std::rethrow_exception(escaped);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}
} // namespace

void SetExceptionReport(TExceptionReport report)
{
    exceptionReport = report;
}

void ReportEscapedException(std::exception_ptr escaped)
{
    if (exceptionReport)
        exceptionReport(messageOf(escaped));
}

void CallEvent(const TNotifyEvent &event, TObject *sender)
{
    if (event)
        RunGuarded([&] { event(sender); });
}

void CallEvent(const TKeyPressEvent &event, TObject *sender, QChar &key)
{
    if (event)
        RunGuarded([&] { event(sender, key); });
}
