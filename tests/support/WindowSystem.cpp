/*
 * Waits for the window system by showing small probe windows, and runs outside tools with a time
 * limit.
 */
#include "WindowSystem.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

bool settleWindowSystem()
{
    for (int round = 0; round < 2; ++round) {
        // Destroyed at the end of each round, so the second probe is requested after the first has
        // been taken down.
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

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started.
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
             process.readAllStandardError().constData());
    return false;
}
