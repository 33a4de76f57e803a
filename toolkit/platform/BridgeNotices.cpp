#include "platform/BridgeNotices.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

namespace {
QtMessageHandler previousHandler = nullptr;

bool isUnservedBridgeRequest(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    return type == QtWarningMsg && context.category &&
           std::strcmp(context.category, "qt.accessibility.atspi") == 0 &&
           (message.startsWith(QLatin1String("Subscription string not handled")) ||
            message.contains(QLatin1String("does not implement")));
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isUnservedBridgeRequest(type, context, message))
        return;
    previousHandler(type, context, message);
}
} // namespace

void QuietUnservedBridgeRequests()
{
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(handleMessage);
}
