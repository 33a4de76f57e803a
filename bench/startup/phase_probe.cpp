// Preloaded into either program by measure.py's phase run (LD_PRELOAD), so neither program is
// changed to be timed. It notes the monotonic clock, the one Python's perf_counter reads, at
// the points both programs pass in the same order: main entered, the QApplication constructor
// entered and left, the main window's show() entered and left, and the first frame handed to
// the X server. At that frame it writes them, in nanoseconds, to the file TIRVEL_PHASES_OUT
// names, each with the main thread's processor time so far: where the two part, the thread
// waited (for the disk, the X server, the session bus, or a processor). Each hook forwards to the
// function it stands in front of.
#include <QWidget>

#include <dlfcn.h>
#include <xcb/xproto.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
enum Phase { Main, ApplicationStart, ApplicationEnd, ShowStart, ShowEnd, FirstFrame, PhaseCount };
constexpr const char *kPhaseNames[PhaseCount] = {"main",       "qapp_start", "qapp_end",
                                                 "show_start", "show_end",   "frame"};
long long noted[PhaseCount] = {};
long long cpu[PhaseCount] = {};

long long clock(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void note(Phase phase)
{
    if (noted[phase] == 0) {
        noted[phase] = clock(CLOCK_MONOTONIC);
        cpu[phase] = clock(CLOCK_THREAD_CPUTIME_ID);
    }
}

void writeOut()
{
    const char *path = std::getenv("TIRVEL_PHASES_OUT");
    if (path == nullptr)
        return;
    if (FILE *out = std::fopen(path, "w")) {
        for (int phase = 0; phase < PhaseCount; ++phase)
            std::fprintf(out, "%s %lld %lld\n", kPhaseNames[phase], noted[phase], cpu[phase]);
        std::fclose(out);
    }
}

template <class Function> Function next(const char *name)
{
    void *symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "phase_probe: %s not found\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

// The xcb libraries come in with the platform plugin, loaded with RTLD_LOCAL, so RTLD_NEXT does
// not reach them: ask the library itself, loaded by then.
template <class Function> Function inLibrary(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    void *symbol = handle ? dlsym(handle, name) : nullptr;
    if (symbol == nullptr) {
        std::fprintf(stderr, "phase_probe: %s not found in %s\n", name, library);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

using MainFunction = int (*)(int, char **, char **);
MainFunction realMain = nullptr;

int timedMain(int argc, char **argv, char **envp)
{
    note(Main);
    return realMain(argc, argv, envp);
}

using ApplicationConstructor = void (*)(void *, int &, char **, int);

void construct(ApplicationConstructor real, void *self, int &argc, char **argv, int flags)
{
    note(ApplicationStart);
    real(self, argc, argv, flags);
    note(ApplicationEnd);
}

void frameSent()
{
    if (noted[FirstFrame] == 0) {
        note(FirstFrame);
        writeOut();
    }
}
} // namespace

extern "C" {
using StartMain = int (*)(MainFunction, int, char **, void (*)(), void (*)(), void (*)(), void *);

int __libc_start_main(MainFunction main, int argc, char **argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void *stackEnd)
{
    realMain = main;
    return next<StartMain>("__libc_start_main")(timedMain, argc, argv, init, fini, rtldFini,
                                                stackEnd);
}

// QApplication::QApplication(int &, char **, int): the complete-object constructor a plain
// QApplication calls, and the base-object one a class derived from it calls.
void _ZN12QApplicationC1ERiPPci(void *self, int &argc, char **argv, int flags)
{
    static const auto real = next<ApplicationConstructor>("_ZN12QApplicationC1ERiPPci");
    construct(real, self, argc, argv, flags);
}

void _ZN12QApplicationC2ERiPPci(void *self, int &argc, char **argv, int flags)
{
    static const auto real = next<ApplicationConstructor>("_ZN12QApplicationC2ERiPPci");
    construct(real, self, argc, argv, flags);
}

// QWidget::show(): only the first top-level window's call counts.
void _ZN7QWidget4showEv(QWidget *self)
{
    using Show = void (*)(QWidget *);
    static const Show real = next<Show>("_ZN7QWidget4showEv");
    const bool first = self->isWindow() && noted[ShowStart] == 0;
    if (first)
        note(ShowStart);
    real(self);
    if (first)
        note(ShowEnd);
}

// The calls that hand a frame's pixels to the X server, with and without shared memory.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    std::uint32_t segment, std::uint32_t offset)
{
    using Put = xcb_void_cookie_t (*)(
        xcb_connection_t *, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
        std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
        std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const Put real = inLibrary<Put>("libxcb-shm.so.0", "xcb_shm_put_image");
    frameSent();
    return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, segment, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, std::uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t dstX, std::int16_t dstY, std::uint8_t leftPad,
                                std::uint8_t depth, std::uint32_t length, const std::uint8_t *data)
{
    using Put =
        xcb_void_cookie_t (*)(xcb_connection_t *, std::uint8_t, xcb_drawable_t, xcb_gcontext_t,
                              std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                              std::uint8_t, std::uint8_t, std::uint32_t, const std::uint8_t *);
    static const Put real = inLibrary<Put>("libxcb.so.1", "xcb_put_image");
    frameSent();
    return real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, length, data);
}
}
