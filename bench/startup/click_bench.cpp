// Times Button1Click in the real window with its event loop running, the way a click reaches it:
// each run starts from a timer, after the previous run's repaint has been processed, so the
// pause's deadline chain starts afresh every time as it does for a user's click.
#include "Messages.h"
#include "Unit1.h"
#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TProgressBar.h"
#include "form/Sleep.h"
#include "form/TApplication.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
constexpr int kRuns = 10;
// Long enough for the window to be shown and painted, and between runs for the label and bar to
// be repainted, so no run inherits queued work.
constexpr int kSettleMs = 400;
constexpr int kGapMs = 150;

std::vector<double> durationsMs;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Spread {
    double mean = 0, max = 0;
};

// Times `step` alone, `count` times, each after its own untimed `setup`.
template <class Setup, class Step> Spread timeEach(int count, Setup &&setup, Step &&step)
{
    Spread spread;
    for (int i = 0; i < count; ++i) {
        setup(i);
        const auto start = Clock::now();
        step(i);
        const double ms = msSince(start);
        spread.mean += ms / count;
        spread.max = std::max(spread.max, ms);
    }
    return spread;
}

void print(const char *name, const Spread &spread)
{
    std::printf(" %s %.3f/%.3f", name, spread.mean, spread.max);
}

// Where a run's time beyond its 101 pauses goes. The pause's deadline chain absorbs whatever
// happens between pauses, so only the work before the first pause and after the last one adds
// to a run: the waiting caption, the last pause's overshoot, the bar's step to 100, the result
// caption and the bar's step back to 0. Each is timed on its own here, in the same window, after
// the runs. The bar repaints itself synchronously on each visible step (no event is processed
// during a run), so its steps cost a paint and a flush each.
void reportParts()
{
    TProgressBar *bar = Tirvel2->ProgressBar1;
    TLabel *label = Tirvel2->Label3;
    const QString waiting = QString::fromUtf8(messages::kNotYetKnown);
    const QString result = label->Caption();
    // Longer than the pause's catch-up window, so each timed pause starts a fresh grid as the
    // run's first one does, instead of finding its deadline already past.
    const auto breakChain = [](int) { std::this_thread::sleep_for(2 * kPauseCatchUpWindow); };
    const Spread toWaiting = timeEach(
        20, [&](int) { label->SetCaption(result); },
        [&](int) { label->SetCaption(QString::fromUtf8(messages::kNotYetKnown)); });
    const Spread pause = timeEach(20, breakChain, [](int) { Sleep(3); });
    const Spread toFull = timeEach(
        20, [&](int) { bar->SetPosition(0); }, [&](int) { bar->SetPosition(100); });
    const Spread toResult = timeEach(
        20, [&](int) { label->SetCaption(waiting); }, [&](int) { label->SetCaption(result); });
    const Spread toEmpty = timeEach(
        20, [&](int) { bar->SetPosition(100); }, [&](int) { bar->SetPosition(0); });
    const Spread step = timeEach(
        100, [&](int i) { bar->SetPosition(i); }, [&](int i) { bar->SetPosition(i + 1); });
    std::printf("parts_ms (mean/max):");
    print("waiting_caption", toWaiting);
    print("pause_3ms", pause);
    print("bar_to_100", toFull);
    print("result_caption", toResult);
    print("bar_to_0", toEmpty);
    print("bar_step", step);
    std::printf("\nexpected_run_ms %.2f = 101 x 3 + the parts outside the pauses\n",
                toWaiting.mean + 100 * 3 + pause.mean + toFull.mean + toResult.mean + toEmpty.mean);
    label->SetCaption(result);
}

void runOnce()
{
    const auto start = std::chrono::steady_clock::now();
    Tirvel2->Button1Click(Tirvel2->Button1);
    const auto stop = std::chrono::steady_clock::now();
    durationsMs.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    if (int(durationsMs.size()) < kRuns) {
        QTimer::singleShot(kGapMs, runOnce);
    } else {
        reportParts();
        Tirvel2->Close();
    }
}

void report()
{
    std::vector<double> sorted = durationsMs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("runs_ms");
    for (double ms : durationsMs)
        std::printf(" %.2f", ms);
    std::printf("\nmedian_ms %.2f\nmin_ms %.2f\nmax_ms %.2f\n", median, sorted.front(),
                sorted.back());
}
} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Tirvel2);
    QTimer::singleShot(kSettleMs, runOnce);
    const int code = application.Run();
    report();
    return code;
}
