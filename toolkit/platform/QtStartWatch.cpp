#include "platform/QtStartWatch.h"

#include "platform/MissingDisplay.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {
// A message as Qt gave it, with copies of what its context points to.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// Qt's threads report too, and there is one message handler for the process.
std::mutex heldLock;
std::vector<HeldMessage> held;

// The reason a start could not go on: a platform plugin that is not there at all, by Qt's word
// for it; else the display missing; else Qt's own reason, of which the first line says it.
std::string failedStart(const QString &fatal)
{
    {
        const std::lock_guard lock(heldLock);
        for (const HeldMessage &message : held)
            if (message.category == "qt.qpa.plugin" &&
                message.text.startsWith(QLatin1String("Could not find the Qt platform plugin")))
                return message.text.toStdString();
    }
    std::string line = MissingDisplay();
    return line.empty() ? fatal.section(QLatin1Char('\n'), 0, 0).toStdString() : line;
}

[[noreturn]] void endStart(const QString &fatal)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failedStart(fatal).c_str());
    std::fflush(stderr);
    // Qt is half made: nothing of it is to be taken down.
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        endStart(text);
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

const char *orNull(const QByteArray &copy)
{
    return copy.isNull() ? nullptr : copy.constData();
}
} // namespace

QtStartWatch::QtStartWatch()
    : previous_(qInstallMessageHandler(holdMessage))
{
}

QtStartWatch::~QtStartWatch()
{
    qInstallMessageHandler(previous_);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage &message : messages) {
        if (runtimeFolder_.Explains(message.text))
            continue;
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        if (previous_)
            previous_(message.type, context, message.text);
        else
            std::fprintf(
                stderr, "%s\n",
                qFormatLogMessage(message.type, context, message.text).toLocal8Bit().constData());
    }
}
