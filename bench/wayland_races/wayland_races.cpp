// wayland_races [--guarded] ROUNDS: on a Wayland compositor, opens a window ROUNDS times, steps
// a progress bar through 101 values (each step repaints at once and sends a frame) and closes
// and destroys the window right after the last frame, then ends through Qt's own teardown. With
// --guarded each window goes only once its last frame is reported and the process ends without
// the teardown, as the program does. Prints "rounds done" once every window has gone, so that a
// run that fails after it failed at the exit, and one that fails before it while a window went.
#include "platform/QuickExit.h"
#include "platform/WaylandFrameSync.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {
QMainWindow *openWindow(QProgressBar *&bar)
{
    auto *window = new QMainWindow;
    auto *client = new QWidget(window);
    auto *grid = new QGridLayout(client);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 3; ++column)
            grid->addWidget(new QLabel(QStringLiteral("Row %1, column %2").arg(row).arg(column)),
                            row, column);
    bar = new QProgressBar(client);
    grid->addWidget(bar, 8, 0, 1, 3);
    window->setCentralWidget(client);
    window->setFixedSize(602, 432);
    window->show();
    return window;
}

bool runRound(bool guarded)
{
    QProgressBar *bar = nullptr;
    QMainWindow *window = openWindow(bar);
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "window not shown\n");
        return false;
    }
    for (int value = 0; value <= 100; ++value)
        bar->setValue(value);
    if (guarded)
        AwaitFramesDone(window);
    window->close();
    delete window;
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const bool guarded = argc > 1 && std::strcmp(argv[1], "--guarded") == 0;
    const int rounds = argc > 1 ? std::atoi(argv[argc - 1]) : 20;
    for (int round = 0; round < rounds; ++round)
        if (!runRound(guarded))
            return 1;
    std::printf("rounds done\n");
    std::fflush(stdout);
    if (guarded)
        QuickExit(0);
    return 0;
}
