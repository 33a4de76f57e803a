#!/usr/bin/env python3
"""Start-up and memory figures of the calculator window against the bare reference window.

Runs under an X server that run.sh started (DISPLAY set). Python standard library only: the X
server is reached through libX11 with ctypes.

When is a window "painted"? Neither program is told it is being measured: the signal is read off
the X server, so it works the same way for both and changes nothing in either. Before each run
the root window is filled with a colour that neither window contains. A Qt window on xcb has no
background of its own (back pixmap None), so when it is mapped without a window manager its area
keeps showing the root's colour until the program puts its first frame there. The window counts
as painted at the first moment no pixel of its rectangle is left in that colour: every pixel has
been drawn at least once. The harness waits for the window's MapNotify on the root first and only
then reads the rectangle back, about once a millisecond. The check after map proves the premise:
right after MapNotify the whole rectangle still shows the sentinel.

Instructions: callgrind counts from the first instruction of the process to the first call that
hands a frame's pixels to the X server (xcb_shm_put_image, or xcb_put_image where shared memory
is not used), through --dump-before. That point is the end of the first paint, it is reached
by the same code path in both programs, and it does not depend on when the harness looks, so
the count repeats exactly. The harness then closes the window through WM_DELETE_WINDOW and the
program exits by itself; the count to exit is reported too.
"""

import argparse
import ctypes
import ctypes.util
import glob
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The root's colour while measuring. Checked against both windows: neither draws it anywhere.
SENTINEL = 0x13FE6B

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
Z_PIXMAP = 2
CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Display:
    """The few Xlib calls the harness needs, on one connection kept open for the whole run."""

    def __init__(self):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XWindowAttributes)]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSetWindowBackground.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
        x.XClearWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        self.x = x
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("cannot open display " + os.environ.get("DISPLAY", "(unset)"))
        # A window can vanish between two requests; the default handler would end the harness.
        self._ignore_errors = ERROR_HANDLER(lambda _d, _e: 0)
        x.XSetErrorHandler(self._ignore_errors)
        self.root = x.XDefaultRootWindow(self.dpy)
        self.fd = x.XConnectionNumber(self.dpy)
        self.wm_protocols = x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.wm_delete = x.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        x.XSetWindowBackground(self.dpy, self.root, SENTINEL)
        x.XClearWindow(self.dpy, self.root)
        x.XSelectInput(self.dpy, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.dpy, 1)  # drop whatever was queued before
        self._pattern = bytes([SENTINEL & 0xFF, (SENTINEL >> 8) & 0xFF, SENTINEL >> 16])

    def drain(self):
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))

    def wait_mapped(self, deadline):
        """The first top-level window mapped from now on, as (id, x, y, width, height)."""
        event = XEvent()
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(event))
                if event.type != MAP_NOTIFY:
                    continue
                window = ctypes.cast(ctypes.byref(event), ctypes.POINTER(XMapEvent))[0].window
                attrs = XWindowAttributes()
                if not self.x.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs)):
                    continue
                return window, attrs.x, attrs.y, attrs.width, attrs.height
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)

    def sentinel_pixels(self, x, y, width, height):
        """How many pixels of the rectangle still show the root's colour (-1 if unreadable)."""
        image = self.x.XGetImage(self.dpy, self.root, x, y, width, height, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return -1
        try:
            im = image[0]
            if im.bits_per_pixel != 32:
                sys.exit("the X server must run at depth 24 (32 bits per pixel)")
            data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        finally:
            self.x.XDestroyImage(image)
        count, start = 0, 0
        while True:
            at = data.find(self._pattern, start)
            if at < 0:
                return count
            if at % 4 == 0:
                count += 1
            start = at + 1

    def close_window(self, window):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = self.wm_delete
        event.xclient.data[1] = 0  # CurrentTime
        self.x.XSendEvent(self.dpy, window, 0, NO_EVENT_MASK, ctypes.byref(event))
        self.x.XFlush(self.dpy)


class Run:
    """One start of a program, up to its painted window."""

    def __init__(self, display, argv, env=None, timeout=30.0, poll_s=0.001):
        display.drain()
        self.start = time.perf_counter()
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        deadline = self.start + timeout
        mapped = display.wait_mapped(deadline)
        if mapped is None:
            self.kill()
            raise RuntimeError(f"{argv[-1]}: no window mapped within {timeout:.0f} s")
        self.mapped = time.perf_counter()
        self.window, x, y, w, h = mapped
        self.geometry = (x, y, w, h)
        self.at_map = display.sentinel_pixels(x, y, w, h)
        while True:
            left = display.sentinel_pixels(x, y, w, h)
            now = time.perf_counter()
            if left == 0:
                self.painted = now
                break
            if now > deadline:
                self.kill()
                raise RuntimeError(f"{argv[-1]}: {left} pixels never drawn within {timeout:.0f} s")
            time.sleep(poll_s)
        self.display = display

    @property
    def to_painted(self):
        return self.painted - self.start

    def close(self, timeout=60.0):
        self.display.close_window(self.window)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()


def memory_of(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                fields[key] = int(value.split()[0])
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            key, _, value = line.partition(":")
            if key == "Private_Dirty":
                fields[key] = int(value.split()[0])
    return fields


def ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def wall(display, real, bare, pairs):
    print(f"== start-up to painted window, wall time, {pairs} pairs ==")
    # One start of each first, so neither pays alone for a cold page cache or font cache.
    for program in (real, bare):
        run = Run(display, [program])
        run.close()
    ratios, real_times, bare_times = [], [], []
    for i in range(pairs):
        # Alternate which one goes first, so neither always follows the other.
        order = (real, bare) if i % 2 == 0 else (bare, real)
        times = {}
        for program in order:
            run = Run(display, [program])
            times[program] = run.to_painted
            if run.at_map == 0:
                print(f"  warning: {program} was already covered at MapNotify", file=sys.stderr)
            if run.close() != 0:
                print(f"  warning: {program} did not exit with 0", file=sys.stderr)
        real_times.append(times[real])
        bare_times.append(times[bare])
        ratios.append(times[real] / times[bare])
        print(f"  pair {i + 1:2}: real {ms(times[real])}, bare {ms(times[bare])}, "
              f"ratio {ratios[-1]:.3f}")
    print(f"real window:  median {ms(statistics.median(real_times))} "
          f"(min {ms(min(real_times))}, max {ms(max(real_times))})")
    print(f"bare window:  median {ms(statistics.median(bare_times))} "
          f"(min {ms(min(bare_times))}, max {ms(max(bare_times))})")
    print(f"WALL RATIO (median of per-pair ratios): {statistics.median(ratios):.3f}  goal <= 1.10")


def memory(display, real, bare, runs):
    print(f"== memory 0.5 s after the window is painted, {runs} runs each, alternating ==")
    samples = {real: [], bare: []}
    for _ in range(runs):
        for program in (real, bare):
            run = Run(display, [program])
            time.sleep(0.5)
            samples[program].append(memory_of(run.proc.pid))
            run.close()
    result = {}
    for program, label in ((real, "real"), (bare, "bare")):
        hwm = statistics.median(s["VmHWM"] for s in samples[program])
        dirty = statistics.median(s["Private_Dirty"] for s in samples[program])
        rss = statistics.median(s["VmRSS"] for s in samples[program])
        result[label] = (hwm, dirty)
        print(f"{label} window:  VmHWM {hwm:.0f} kB, VmRSS {rss:.0f} kB, "
              f"Private_Dirty {dirty:.0f} kB")
    print(f"PEAK RSS RATIO: {result['real'][0] / result['bare'][0]:.3f}  goal <= 1.10")
    print(f"PRIVATE DIRTY RATIO: {result['real'][1] / result['bare'][1]:.3f}  goal <= 1.25")


def total_instructions(path):
    with open(path) as profile:
        for line in profile:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError(f"{path}: no totals")


def instructions(display, real, bare, outdir):
    print("== instructions, callgrind, process start to the first frame sent ==")
    counts = {}
    for program, label in ((real, "real"), (bare, "bare")):
        base = os.path.join(outdir, f"callgrind.{label}")
        for old in glob.glob(base + "*"):
            os.remove(old)
        argv = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={base}",
                "--dump-before=xcb_shm_put_image", "--dump-before=xcb_put_image", program]
        run = Run(display, argv, timeout=300.0, poll_s=0.05)
        # The dump at the first frame is written before the pixels reach the server.
        run.close(timeout=300.0)
        parts = sorted(glob.glob(base + ".*"), key=lambda p: int(p.rsplit(".", 1)[1]))
        if not parts:
            raise RuntimeError(f"{label}: no dump at the first frame; is it shared memory?")
        first = total_instructions(parts[0])
        whole = sum(total_instructions(p) for p in parts + [base])
        counts[label] = (first, whole)
        print(f"{label} window:  {first:,} to the first frame ({parts[0]}); "
              f"{whole:,} start to exit")
    print(f"INSTRUCTION RATIO (to the first frame): {counts['real'][0] / counts['bare'][0]:.3f}"
          "  goal <= 1.15")
    print(f"instruction ratio, whole process: {counts['real'][1] / counts['bare'][1]:.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--real", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--pairs", type=int, default=25)
    parser.add_argument("--memory-runs", type=int, default=5)
    parser.add_argument("--outdir", default=tempfile.gettempdir())
    parser.add_argument("--only", choices=["wall", "memory", "instructions"], action="append")
    args = parser.parse_args()
    real, bare = os.path.abspath(args.real), os.path.abspath(args.bare)
    display = Display()
    only = args.only or ["wall", "instructions", "memory"]
    if "wall" in only:
        wall(display, real, bare, args.pairs)
    if "instructions" in only:
        instructions(display, real, bare, args.outdir)
    if "memory" in only:
        memory(display, real, bare, args.memory_runs)


if __name__ == "__main__":
    main()
