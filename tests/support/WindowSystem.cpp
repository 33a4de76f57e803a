/*
 * Lets a test wait for the window system, run outside tools, and end as skipped where a tool is
 * missing.
 */
#include "WindowSystem.h"

#include "platform/QuickExit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <cstdio>

bool settleWindowSystem()
{
    // Each probe is destroyed at the end of its round, so the second is mapped as a new window.
    // The wait can reach 20 seconds in all.
    for (int round = 0; round < 2; ++round) {
        QWidget probe;
        probe.setWindowFlag(Qt::Tool);
        probe.resize(8, 8);
        probe.show();
        if (!QTest::qWaitForWindowExposed(&probe, 10000))
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}

void skipTest(const QString &reason)
{
    std::printf("SKIP: %s\n", qPrintable(reason));
    QuickExit(77);
}

void requireTools(const QStringList &tools)
{
    for (const QString &tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            skipTest(tool + QStringLiteral(" is not installed"));
}

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waiting fails both when the program did not start and when it takes over ten seconds.
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
             process.readAllStandardError().constData());
    return false;
}
