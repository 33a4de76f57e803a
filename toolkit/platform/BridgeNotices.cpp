/*
 * Filters Qt's messages: a warning that matches one of two known patterns is dropped, and
 * everything else reaches the handler installed before.
 */
#include "platform/BridgeNotices.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

namespace {
QtMessageHandler previousHandler = nullptr;

bool isUnservedBridgeRequest(const QMessageLogContext &context, const QString &message)
{
    // The category may be null, so it is tested before strcmp reads it.
    return context.category && std::strcmp(context.category, "qt.accessibility.atspi") == 0 &&
           (message.startsWith(QLatin1String("Subscription string not handled")) ||
            message.contains(QLatin1String("does not implement")));
}

bool isUnansweredKey(const QString &message)
{
    return message.startsWith(QLatin1String("QSpiApplication::keyEventError")) &&
           message.contains(QLatin1String("org.freedesktop.DBus.Error.NoReply"));
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg &&
        (isUnservedBridgeRequest(context, message) || isUnansweredKey(message)))
        return;
    previousHandler(type, context, message);
}
} // namespace

void QuietHarmlessBridgeWarnings()
{
    // Installs once only: a second installation would return handleMessage itself as the previous
    // handler, and passing a message on would recurse without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(handleMessage);
}
