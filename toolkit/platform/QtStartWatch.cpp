#include "platform/QtStartWatch.h"

#include "platform/MissingDisplay.h"
#include "platform/RuntimeFolderProbe.h"
#include "platform/StartFailure.h"

#include <QByteArray>
#include <QString>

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

constexpr char kThreadFailure[] = "QThread::start: Thread creation error";

// Why a start could not go on, from Qt's fatal message: a platform plugin that is not there at
// all, in Qt's words; else the display missing; else Qt's reason, which its first line gives.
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

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        EndStart(failedStart(text));
    if (text.startsWith(QLatin1String(kThreadFailure)))
        EndStart("cannot start: Qt could not start a thread of its own" +
                 text.mid(int(sizeof kThreadFailure) - 1).toStdString());
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

const char *orNull(const QByteArray &copy)
{
    return copy.isNull() ? nullptr : copy.constData();
}
} // namespace

QtStartWatch::QtStartWatch(const RuntimeFolderProbe *probe)
    : probe_(probe)
    , previous_(qInstallMessageHandler(holdMessage))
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
        if (probe_ && probe_->Explains(message.text))
            continue;
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        // Qt hands out its own handler as the previous one where none was installed.
        previous_(message.type, context, message.text);
    }
}
