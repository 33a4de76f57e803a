// dose_sweep: the dose for every input the window can produce, 93 × 76 × 151 slider positions
// times 15 552 option combinations, on all cores, in the arithmetic doseGrams takes. Prints the
// smallest and the largest result with an input giving each, how many stored estimates are
// exactly a half, a fingerprint of them all, and how many sampled inputs agree with doseGrams.
//
//   dose_sweep [--threads N]            the whole input space
//   dose_sweep --sample N [--threads N] N random inputs from a fixed seed, each compared with
//                                       MPFR where doseGrams takes x87; the fingerprint is the
//                                       same on every platform whose results are
//
// The steps run in a fixed order, so the loops nest in that order and each level works out its
// step once for everything beneath it: the innermost loop is step 11 alone.

#include "dose.h"
#include "dose_arithmetic.h"
#include "mpfr_dose_steps.h"
#include "input_space.h"
#include "nearest_whole.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using calc::DoseInputs;

bool sameBits(double x, double y)
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

std::string describe(const DoseInputs &in)
{
    std::string text;
    for (const calc::InputRange &r : calc::kInputRanges) {
        text +=
            (text.empty() ? "" : ", ") + std::string(r.name) + " " + std::to_string(in.*r.field);
    }
    return text;
}

// A 64-bit mix with every input bit reaching every output bit (the splitmix64 finaliser).
constexpr std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

struct Extreme {
    double value;
    DoseInputs in;
};

// What a share of the work found. Shares are merged in the order of the input space, and a
// value only replaces an equal one from later in that order, so the input reported for each
// extreme is the first in that order whatever the threads did.
struct Figures {
    std::uint64_t evaluations = 0;
    Extreme smallest{std::numeric_limits<double>::infinity(), {}};
    Extreme largest{-std::numeric_limits<double>::infinity(), {}};
    std::uint64_t halves = 0;     // stored estimate exactly x.5
    std::uint64_t halvesDown = 0; // of those, the even neighbour was below
    // Of every stored estimate in the order of the input space (or of the sample), so that two
    // builds with equal fingerprints agree on every input to the bit.
    std::uint64_t fingerprint = 0;
    std::uint64_t checked = 0; // inputs compared with the library, or with MPFR

    std::uint64_t checkFailures = 0;
    DoseInputs firstFailure{};

    // One estimate of a sample, in the sample's order.
    void add(double a, const DoseInputs &in)
    {
        ++evaluations;
        fingerprint = mix(fingerprint + std::bit_cast<std::uint64_t>(a));
        if (a < smallest.value) {
            smallest = {a, in};
        }
        if (a > largest.value) {
            largest = {a, in};
        }
        countHalf(a);
    }

    // 2a is an odd whole number exactly when a is a half; every estimate is far below 2^62.
    void countHalf(double a)
    {
        const double twice = 2 * a;
        const auto whole = static_cast<std::int64_t>(twice);
        if (static_cast<double>(whole) == twice && (whole & 1) != 0) {
            ++halves;
            halvesDown += ((whole >> 1) & 1) == 0 ? 1 : 0;
        }
    }

    void merge(const Figures &later)
    {
        evaluations += later.evaluations;
        if (later.smallest.value < smallest.value) {
            smallest = later.smallest;
        }
        if (later.largest.value > largest.value) {
            largest = later.largest;
        }
        halves += later.halves;
        halvesDown += later.halvesDown;
        fingerprint = mix(fingerprint + later.fingerprint);
        if (checkFailures == 0 && later.checkFailures != 0) {
            firstFailure = later.firstFailure;
        }
        checked += later.checked;
        checkFailures += later.checkFailures;
    }

    void check(bool agrees, const DoseInputs &in)
    {
        ++checked;
        if (!agrees && checkFailures++ == 0) {
            firstFailure = in;
        }
    }
};

// The estimate doseGrams works out for `in`, from all eleven steps.
double libraryEstimate(const DoseInputs &in)
{
    return calc::withDoseArithmetic([&in](const auto &steps) { return steps.estimate(in); });
}

// The sweep's stored estimate for `in`, shared along its nested loops, against the library's
// own: doseGrams' whole number and the stored double, bit for bit.
bool agreesWithLibrary(double a, const DoseInputs &in)
{
    return calc::doseGrams(in) == calc::nearestWhole(a) && sameBits(libraryEstimate(in), a);
}

constexpr calc::InputRange kStrength = calc::rangeOf(&DoseInputs::strength),
                           kAge = calc::rangeOf(&DoseInputs::age),
                           kWeight = calc::rangeOf(&DoseInputs::weight),
                           kSmoking = calc::rangeOf(&DoseInputs::smoking),
                           kEffect = calc::rangeOf(&DoseInputs::effect),
                           kBeer = calc::rangeOf(&DoseInputs::beer),
                           kSnack = calc::rangeOf(&DoseInputs::snack),
                           kSex = calc::rangeOf(&DoseInputs::sex),
                           kLevel = calc::rangeOf(&DoseInputs::level),
                           kHangover = calc::rangeOf(&DoseInputs::hangover),
                           kPlace = calc::rangeOf(&DoseInputs::place),
                           kSpan = calc::rangeOf(&DoseInputs::span);

constexpr int kWeights = kWeight.count();
// Odd, so that multiplying by one loses no bit of a stored estimate.
constexpr auto kWeightSalt = [] {
    std::array<std::uint64_t, kWeights> salt{};
    for (std::size_t w = 0; w < salt.size(); ++w) {
        salt[w] = mix(w + 1) | 1;
    }
    return salt;
}();
// Every this many innermost loops, one input is checked against the library, at a weight that
// moves on each time.
constexpr std::uint64_t kCheckEvery = 16;

// One unit of work: every input with the given effect, strength, beer and snack.
template <class Steps>
Figures sweepUnit(const Steps &steps, int effect, int strength, int beer, int snack)
{
    Figures f;
    std::array<double, kWeights> results;
    std::uint64_t innermost = 0;
    DoseInputs in{.strength = strength, .effect = effect, .beer = beer, .snack = snack};
    const double a1 = steps.effect(effect, strength);
    const double a2 = steps.beer(a1, beer);
    const double a3 = steps.snack(a2, snack);
    for (in.sex = kSex.min; in.sex <= kSex.max; ++in.sex) {
        const double a4 = steps.sex(a3, in.sex);
        for (in.level = kLevel.min; in.level <= kLevel.max; ++in.level) {
            const double a5 = steps.level(a4, in.level);
            for (in.age = kAge.min; in.age <= kAge.max; ++in.age) {
                const double a6 = steps.age(a5, in.age);
                for (in.smoking = kSmoking.min; in.smoking <= kSmoking.max; ++in.smoking) {
                    const double a7 = steps.smoking(a6, in.smoking);
                    for (in.hangover = kHangover.min; in.hangover <= kHangover.max; ++in.hangover) {
                        const double a8 = steps.hangover(a7, in.hangover);
                        for (in.place = kPlace.min; in.place <= kPlace.max; ++in.place) {
                            const double a9 = steps.place(a8, in.place);
                            for (in.span = kSpan.min; in.span <= kSpan.max; ++in.span) {
                                const double a10 = steps.span(a9, in.span);
                                for (int w = 0; w < kWeights; ++w) {
                                    results[static_cast<std::size_t>(w)] =
                                        steps.weight(a10, kWeight.min + w);
                                }
                                std::uint64_t bits = 0;
                                for (int w = 0; w < kWeights; ++w) {
                                    const double a = results[static_cast<std::size_t>(w)];
                                    bits += std::bit_cast<std::uint64_t>(a) *
                                            kWeightSalt[static_cast<std::size_t>(w)];
                                    if (a < f.smallest.value) {
                                        in.weight = kWeight.min + w;
                                        f.smallest = {a, in};
                                    }
                                    if (a > f.largest.value) {
                                        in.weight = kWeight.min + w;
                                        f.largest = {a, in};
                                    }
                                    f.countHalf(a);
                                }
                                f.evaluations += kWeights;
                                f.fingerprint = mix(f.fingerprint + bits);
                                if (innermost++ % kCheckEvery == 0) {
                                    const int w = static_cast<int>((innermost * 37) % kWeights);
                                    in.weight = kWeight.min + w;
                                    f.check(
                                        agreesWithLibrary(results[static_cast<std::size_t>(w)], in),
                                        in);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    return f;
}

// Runs work(unit) for units 0 .. count-1 on `threads` threads, then merges the figures in unit
// order.
template <class Work> Figures runUnits(int count, unsigned threads, Work work)
{
    std::vector<Figures> byUnit(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (int unit; (unit = next.fetch_add(1)) < count;) {
                byUnit[static_cast<std::size_t>(unit)] = work(unit);
            }
        });
    }
    for (std::thread &t : pool) {
        t.join();
    }
    Figures all;
    for (const Figures &f : byUnit) {
        all.merge(f);
    }
    return all;
}

bool arithmeticIsMpfr()
{
    return std::strcmp(calc::arithmeticName(), "MPFR 64-bit") == 0;
}

// MPFR keeps its flags and exponent range per thread only when built with thread-local storage.
unsigned usableThreads(unsigned threads)
{
    return arithmeticIsMpfr() && mpfr_buildopt_tls_p() == 0 ? 1 : threads;
}

void printFigures(const Figures &f)
{
    std::printf("smallest result: %lld (stored %.17g) at %s\n",
                static_cast<long long>(calc::nearestWhole(f.smallest.value)), f.smallest.value,
                describe(f.smallest.in).c_str());
    std::printf("largest result:  %lld (stored %.17g) at %s\n",
                static_cast<long long>(calc::nearestWhole(f.largest.value)), f.largest.value,
                describe(f.largest.in).c_str());
    std::printf("stored exactly on a half: %llu of %llu inputs (to the even whole number below: "
                "%llu, above: %llu)\n",
                static_cast<unsigned long long>(f.halves),
                static_cast<unsigned long long>(f.evaluations),
                static_cast<unsigned long long>(f.halvesDown),
                static_cast<unsigned long long>(f.halves - f.halvesDown));
}

void printCheck(const char *what, const Figures &f)
{
    if (f.checkFailures == 0) {
        std::printf("%s: all %llu agree bit for bit\n", what,
                    static_cast<unsigned long long>(f.checked));
    } else {
        std::printf("%s: %llu of %llu DIFFER, the first at %s\n", what,
                    static_cast<unsigned long long>(f.checkFailures),
                    static_cast<unsigned long long>(f.checked), describe(f.firstFailure).c_str());
    }
}

void printTime(std::chrono::steady_clock::time_point start, const Figures &f)
{
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("wall time: %.2f s, %.3g evaluations per second\n", seconds,
                static_cast<double>(f.evaluations) / seconds);
}

int sweepAll(unsigned threads)
{
    threads = usableThreads(threads);
    constexpr int kUnits = kEffect.count() * kStrength.count() * kBeer.count() * kSnack.count();
    std::printf("whole input space on %s, %u threads\n", calc::arithmeticName(), threads);
    const auto start = std::chrono::steady_clock::now();
    const Figures f = runUnits(kUnits, threads, [](int unit) {
        const int snack = kSnack.min + unit % kSnack.count();
        const int beer = kBeer.min + unit / kSnack.count() % kBeer.count();
        const int strength =
            kStrength.min + unit / (kSnack.count() * kBeer.count()) % kStrength.count();
        const int effect =
            kEffect.min + unit / (kSnack.count() * kBeer.count() * kStrength.count());
        return calc::withDoseArithmetic(
            [&](const auto &steps) { return sweepUnit(steps, effect, strength, beer, snack); });
    });
    printFigures(f);
    std::printf("fingerprint of every stored estimate: %016llx\n",
                static_cast<unsigned long long>(f.fingerprint));
    printCheck("sampled inputs checked against doseGrams", f);
    printTime(start, f);
    return f.checkFailures == 0 ? 0 : 1;
}

int sample(std::uint64_t count, unsigned threads)
{
    threads = usableThreads(threads);
    static constexpr std::uint64_t kChunk = 1 << 16;
    static constexpr std::uint64_t kSeed = 0x5EED;
    const int chunks = static_cast<int>((count + kChunk - 1) / kChunk);
    const bool compare = !arithmeticIsMpfr();
    std::printf("%llu random inputs from seed %#llx on %s, %u threads\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(kSeed),
                calc::arithmeticName(), threads);
    const auto start = std::chrono::steady_clock::now();
    const Figures f = runUnits(chunks, threads, [count, compare](int chunk) {
        // A seed per chunk, so the sample is the same whatever the number of threads.
        std::mt19937_64 next(kSeed + static_cast<std::uint64_t>(chunk));
        const std::uint64_t first = static_cast<std::uint64_t>(chunk) * kChunk;
        const std::uint64_t n = std::min(kChunk, count - first);
        Figures part;
        for (std::uint64_t i = 0; i < n; ++i) {
            const DoseInputs in = calc::randomInputs(next);
            const double a = libraryEstimate(in);
            part.add(a, in);
            if (compare) {
                part.check(sameBits(calc::mpfrDoseSteps().estimate(in), a), in);
            }
        }
        return part;
    });
    printFigures(f);
    std::printf("fingerprint of the sample's stored estimates: %016llx\n",
                static_cast<unsigned long long>(f.fingerprint));
    if (compare) {
        printCheck("compared with MPFR 64-bit", f);
    }
    printTime(start, f);
    return f.checkFailures == 0 ? 0 : 1;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: dose_sweep [--threads N] [--sample N]\n");
    std::exit(2);
}

std::uint64_t number(const char *text)
{
    char *end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || n == 0) {
        usage();
    }
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t sampleSize = 0;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--threads") == 0) {
            threads = static_cast<unsigned>(number(argv[++i]));
        } else if (i + 1 < argc && std::strcmp(argv[i], "--sample") == 0) {
            sampleSize = number(argv[++i]);
        } else {
            usage();
        }
    }
    return sampleSize != 0 ? sample(sampleSize, threads) : sweepAll(threads);
}
