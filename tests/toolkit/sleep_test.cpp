#include "form/Sleep.h"

#include <QTest>

#include <chrono>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Each measurement runs on a thread of its own, so no earlier pause can pace its first one: a run
// of pauses that starts on a fresh thread lasts at least the sum of its lengths, however busy the
// machine is. How much longer it lasts depends on the machine, so only the lower bound is checked.
template <class Work> Clock::duration timeOnFreshThread(Work work)
{
    Clock::duration elapsed{};
    std::thread thread([&] {
        const Clock::time_point start = Clock::now();
        work();
        elapsed = Clock::now() - start;
    });
    thread.join();
    return elapsed;
}

void pauses(int count, unsigned milliseconds)
{
    for (int i = 0; i < count; ++i)
        Sleep(milliseconds);
}
} // namespace

// The pause between progress steps: it really holds the thread, and a test can put a hook in its
// place.
class SleepTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsTheThread_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::newRow("one pause of 3 ms") << 1 << 3;
        QTest::newRow("one pause of 40 ms") << 1 << 40;
        QTest::newRow("a calculation's 101 pauses of 3 ms") << 101 << 3;
    }

    void holdsTheThread()
    {
        QFETCH(int, count);
        QFETCH(int, length);
        const Clock::duration elapsed = timeOnFreshThread([&] { pauses(count, unsigned(length)); });
        QVERIFY2(elapsed >= milliseconds(count * length),
                 qPrintable(QStringLiteral("%1 µs").arg(
                     std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count())));
    }

    void hookRunsInsteadOfTheWait()
    {
        std::vector<unsigned> seen;
        SetPauseHook([&](unsigned length) { seen.push_back(length); });
        pauses(3, 3);
        pauses(1, 250);
        SetPauseHook({});
        QCOMPARE(seen, (std::vector<unsigned>{3, 3, 3, 250}));
    }

    void emptyHookRestoresTheWait()
    {
        int calls = 0;
        SetPauseHook([&](unsigned) { ++calls; });
        SetPauseHook({});
        QVERIFY(timeOnFreshThread([] { pauses(10, 3); }) >= milliseconds(30));
        QCOMPARE(calls, 0);
    }
};

QTEST_APPLESS_MAIN(SleepTest)
#include "sleep_test.moc"
