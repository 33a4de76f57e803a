#!/usr/bin/env python3
"""Start-up and memory figures of the calculator window against the bare reference window.

Runs under an X server that run.sh started (DISPLAY set). Python standard library only: the X
server is reached through libX11 with ctypes.

When is a window "painted"? Neither program is told it is being measured: the signal is read off
the X server, so it works the same way for both and changes nothing in either. The harness asks
the server (DAMAGE extension) to report every rectangle drawn into each new top-level window,
from its CreateNotify on, and counts the window as painted when the drawn rectangles together
cover all of it: every pixel has been drawn at least once. Nothing is polled: reading the
window's pixels back while it starts proved intrusive, a single XGetImage right after MapNotify
held the first paint back by about 50 ms.

Two checks keep the signal honest, both outside the timed path. A window whose MapNotify came in
before the server was watching it might have been drawn unseen, so that run is started again
(a missed first frame could only make a run late, never early). And the root is filled with a
colour neither window contains; a Qt window on xcb has no background of its own (back pixmap
None), so once the window counts as painted a read of its rectangle must find none of that
colour left, which proves the damage reports told the whole story.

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

CREATE_NOTIFY = 16
QUEUED_ALREADY = 0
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


class XCreateWindowEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int),
        ("override_redirect", ctypes.c_int),
    ]


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
        ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
        ("area", XRectangle), ("geometry", XRectangle),
    ]


DAMAGE_REPORT_RAW_RECTANGLES = 0


class Coverage:
    """Which pixels of a window have been drawn, from the damage rectangles reported so far."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.drawn = bytearray(width * height)
        self.left = width * height

    def add(self, x, y, width, height):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        if x0 >= x1 or y0 >= y1:
            return
        ones = b"\x01" * (x1 - x0)
        for row in range(y0, y1):
            start = row * self.width
            self.left -= self.drawn[start + x0:start + x1].count(0)
            self.drawn[start + x0:start + x1] = ones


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
        x.XEventsQueued.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        self.x = x
        damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        damage.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.damage = damage
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("cannot open display " + os.environ.get("DISPLAY", "(unset)"))
        # A window can vanish between two requests; the default handler would end the harness.
        self._ignore_errors = ERROR_HANDLER(lambda _d, _e: 0)
        x.XSetErrorHandler(self._ignore_errors)
        self.root = x.XDefaultRootWindow(self.dpy)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.dpy, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            sys.exit("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is the extension's event 0
        self.fd = x.XConnectionNumber(self.dpy)
        self.wm_protocols = x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.wm_delete = x.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        x.XSetWindowBackground(self.dpy, self.root, SENTINEL)
        x.XClearWindow(self.dpy, self.root)
        x.XSelectInput(self.dpy, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.dpy, 1)  # drop whatever was queued before
        self._pattern = bytes([SENTINEL & 0xFF, (SENTINEL >> 8) & 0xFF, SENTINEL >> 16])

    def drain(self):
        for _ in self._next_events():
            pass

    def _next_events(self):
        """Events already read from the server, then what arrives without waiting."""
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            yield XEvent.from_buffer_copy(event)

    def _queued_events(self):
        event = XEvent()
        while self.x.XEventsQueued(self.dpy, QUEUED_ALREADY):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            yield XEvent.from_buffer_copy(event)

    def watch_start(self, deadline):
        """Follows the next top-level window from its creation until it is mapped and every
        pixel of it has been drawn. Returns (window, (x, y, width, height), mapped_at,
        watched_in_time, painted_at), times from time.perf_counter(). watched_in_time is false
        when the window may have been mapped before its damage was being watched."""
        damages = {}   # window -> damage object, for every top-level window created
        pending = {}   # window -> rectangles drawn before it was mapped
        mapped_early = set()
        window = geometry = coverage = mapped_at = None
        backlog = []
        try:
            while True:
                events = backlog + list(self._next_events())
                backlog = []
                for i, event in enumerate(events):
                    if event.type == CREATE_NOTIFY:
                        created = ctypes.cast(ctypes.byref(event),
                                              ctypes.POINTER(XCreateWindowEvent))[0]
                        if created.parent != self.root:
                            continue
                        damages[created.window] = self.damage.XDamageCreate(
                            self.dpy, created.window, DAMAGE_REPORT_RAW_RECTANGLES)
                        # Once the sync returns the server watches the window. A MapNotify
                        # that arrived with it may have come before: the run does not count.
                        self.x.XSync(self.dpy, 0)
                        backlog = events[i + 1:] + list(self._queued_events())
                        for later in backlog:
                            if later.type == MAP_NOTIFY:
                                m = ctypes.cast(ctypes.byref(later), ctypes.POINTER(XMapEvent))
                                if m[0].window == created.window:
                                    mapped_early.add(created.window)
                        break
                    if event.type == MAP_NOTIFY and window is None:
                        mapped = ctypes.cast(ctypes.byref(event), ctypes.POINTER(XMapEvent))[0]
                        if mapped.window not in damages:
                            continue
                        mapped_at = time.perf_counter()
                        attrs = XWindowAttributes()
                        self.x.XGetWindowAttributes(self.dpy, mapped.window, ctypes.byref(attrs))
                        window = mapped.window
                        geometry = (attrs.x, attrs.y, attrs.width, attrs.height)
                        coverage = Coverage(attrs.width, attrs.height)
                        for rect in pending.pop(window, []):
                            coverage.add(*rect)
                    elif event.type == self.damage_notify:
                        notify = ctypes.cast(ctypes.byref(event),
                                             ctypes.POINTER(XDamageNotifyEvent))[0]
                        a = notify.area
                        rect = (a.x, a.y, a.width, a.height)
                        if notify.drawable == window:
                            coverage.add(*rect)
                        else:
                            pending.setdefault(notify.drawable, []).append(rect)
                    if coverage is not None and coverage.left == 0:
                        return (window, geometry, mapped_at, window not in mapped_early,
                                time.perf_counter())
                # The round trips made above (window attributes, syncs) may have read events into
                # Xlib's queue, where select() on the connection cannot see them.
                if backlog or self.x.XEventsQueued(self.dpy, QUEUED_ALREADY):
                    continue
                left = deadline - time.perf_counter()
                if left <= 0:
                    return None
                select.select([self.fd], [], [], left)
        finally:
            for damage in damages.values():
                self.damage.XDamageDestroy(self.dpy, damage)
            self.x.XSync(self.dpy, 0)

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

    def __init__(self, display, argv, timeout=30.0, attempts=3, env=None):
        for _ in range(attempts):
            display.drain()
            self.start = time.perf_counter()
            self.proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL, env=env)
            seen = display.watch_start(self.start + timeout)
            if seen is None:
                self.kill()
                raise RuntimeError(f"{argv[-1]}: window not painted within {timeout:.0f} s")
            self.window, self.geometry, self.mapped, in_time, self.painted = seen
            self.display = display
            self.left_after = display.sentinel_pixels(*self.geometry)
            if self.left_after != 0:
                print(f"  warning: {argv[-1]}: {self.left_after} pixels show the root colour "
                      "after the window counted as painted", file=sys.stderr)
            if in_time:
                return
            print(f"  note: {argv[-1]} was mapped before the harness watched it; run again",
                  file=sys.stderr)
            self.close()
        raise RuntimeError(f"{argv[-1]}: drawn before the harness could watch it, "
                           f"{attempts} times")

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
    print(f"WALL RATIO (median of per-pair ratios): {statistics.median(ratios):.3f}  goal <= 1.05")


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
    print(f"PEAK RSS RATIO: {result['real'][0] / result['bare'][0]:.3f}  goal <= 1.05")
    print(f"PRIVATE DIRTY RATIO: {result['real'][1] / result['bare'][1]:.3f}  goal <= 1.15")


def total_instructions(path):
    with open(path) as profile:
        for line in profile:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError(f"{path}: no totals")


def instructions_by_object(path):
    """Each shared object's own instructions (calls into other objects not included)."""
    names, costs = {}, {}
    current = None
    skip_next = False
    with open(path) as profile:
        for line in profile:
            if line.startswith("ob=") or line.startswith("cob="):
                ref, _, name = line.split("=", 1)[1].strip().partition(" ")
                if name:
                    names[ref] = os.path.basename(name)
                if line.startswith("ob="):
                    current = names.get(ref, ref)
            elif line.startswith("calls="):
                skip_next = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if skip_next:
                    skip_next = False
                    continue
                fields = line.split()
                if len(fields) >= 2:
                    costs[current] = costs.get(current, 0) + int(fields[-1])
    return costs


def instructions(display, real, bare, outdir):
    print("== instructions, callgrind, process start to the first frame sent ==")
    counts, parts = {}, {}
    for program, label in ((real, "real"), (bare, "bare")):
        base = os.path.join(outdir, f"callgrind.{label}")
        for old in glob.glob(base + "*"):
            os.remove(old)
        argv = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={base}",
                "--dump-before=xcb_shm_put_image", "--dump-before=xcb_put_image", program]
        run = Run(display, argv, timeout=300.0)
        # The dump at the first frame is written before the pixels reach the server.
        run.close(timeout=300.0)
        dumps = sorted(glob.glob(base + ".*"), key=lambda p: int(p.rsplit(".", 1)[1]))
        if not dumps:
            raise RuntimeError(f"{label}: no dump at the first frame; is it shared memory?")
        first = total_instructions(dumps[0])
        whole = sum(total_instructions(p) for p in dumps + [base])
        counts[label] = (first, whole)
        parts[label] = dumps[0]
        print(f"{label} window:  {first:,} to the first frame; {whole:,} start to exit")
    print(f"INSTRUCTION RATIO (to the first frame): {counts['real'][0] / counts['bare'][0]:.3f}"
          "  goal <= 1.30")
    # Where the difference lies, by shared object: which library runs the extra instructions.
    by_object = {label: instructions_by_object(parts[label]) for label in parts}
    objects = set(by_object["real"]) | set(by_object["bare"])
    rows = sorted(objects, key=lambda o: by_object["bare"].get(o, 0) - by_object["real"].get(o, 0))
    print("  own instructions to the first frame, by object:   real        bare   difference")
    for name in rows[:12]:
        r, b = by_object["real"].get(name, 0), by_object["bare"].get(name, 0)
        print(f"  {name[:42]:42} {r:>11,} {b:>11,} {r - b:>+12,}")
    print(f"instruction ratio, whole process: {counts['real'][1] / counts['bare'][1]:.3f}")


PHASES = (("spawn to main", None, "main"),
          ("QApplication constructor", "qapp_start", "qapp_end"),
          ("window built", "qapp_end", "show_start"),
          ("shown", "show_start", "show_end"),
          ("first frame sent", "show_end", "frame"),
          ("every pixel painted", "frame", "painted"))


def phases(display, real, bare, probe, runs, outdir):
    print(f"== start-up phases, median of {runs} runs each, alternating (probe preloaded) ==")
    print("   wall time of each phase, and in brackets the main thread's processor time in it")
    marks = os.path.join(outdir, "phases")
    samples = {real: [], bare: []}
    for i in range(runs):
        for program in ((real, bare) if i % 2 == 0 else (bare, real)):
            if os.path.exists(marks):
                os.remove(marks)
            env = dict(os.environ, LD_PRELOAD=probe, TIRVEL_PHASES_OUT=marks)
            run = Run(display, [program], env=env)
            run.close()
            at, cpu = {}, {}
            with open(marks) as noted:
                for name, wall_ns, cpu_ns in (line.split() for line in noted):
                    at[name], cpu[name] = int(wall_ns) / 1e9, int(cpu_ns) / 1e9
            at["painted"] = run.painted
            sample = {}
            for label, begin, end in PHASES:
                wall_time = at[end] - (at[begin] if begin else run.start)
                # Before main the thread's clock counts the loader's work, from exec on.
                cpu_time = (cpu[end] - cpu[begin] if begin else cpu[end]) if end in cpu else None
                sample[label] = (wall_time, cpu_time)
            samples[program].append(sample)

    def median(program, label, part):
        values = [s[label][part] for s in samples[program] if s[label][part] is not None]
        return statistics.median(values) if values else None

    def cell(program, label):
        wall_time, cpu_time = median(program, label, 0), median(program, label, 1)
        return ms(wall_time) + (f" ({cpu_time * 1000:.1f})" if cpu_time is not None else "")

    print(f"  {'phase':26} {'real':>17} {'bare':>17} {'wall difference':>16}")
    totals = {real: 0.0, bare: 0.0}
    for label, _, _ in PHASES:
        for p in totals:
            totals[p] += median(p, label, 0)
        print(f"  {label:26} {cell(real, label):>17} {cell(bare, label):>17} "
              f"{ms(median(real, label, 0) - median(bare, label, 0)):>16}")
    print(f"  {'sum of the medians':26} {ms(totals[real]):>17} {ms(totals[bare]):>17} "
          f"{ms(totals[real] - totals[bare]):>16}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--real", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--pairs", type=int, default=25)
    parser.add_argument("--memory-runs", type=int, default=5)
    parser.add_argument("--outdir", default=tempfile.gettempdir())
    parser.add_argument("--probe", help="phase_probe library, for the phase run")
    parser.add_argument("--phase-runs", type=int, default=15)
    parser.add_argument("--only", choices=["wall", "memory", "instructions", "phases"],
                        action="append")
    args = parser.parse_args()
    real, bare = os.path.abspath(args.real), os.path.abspath(args.bare)
    display = Display()
    only = args.only or ["wall", "instructions", "memory"] + (["phases"] if args.probe else [])
    if "wall" in only:
        wall(display, real, bare, args.pairs)
    if "instructions" in only:
        instructions(display, real, bare, args.outdir)
    if "memory" in only:
        memory(display, real, bare, args.memory_runs)
    if "phases" in only:
        if not args.probe:
            sys.exit("the phase run needs --probe")
        phases(display, real, bare, os.path.abspath(args.probe), args.phase_runs, args.outdir)


if __name__ == "__main__":
    main()
