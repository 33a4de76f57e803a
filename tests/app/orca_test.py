"""What Orca says of the real program, read from Orca's debug log as the keys are pressed.

Run by orca_test.sh, which gives it an X server, a session bus of its own, the accessibility bus
and a running Orca whose log is ORCA_LOG. Usage: orca_test.py PROGRAM ORCA_LOG WORKDIR

Checks: each Enter has the result spoken once, within a second of Orca learning of it; entering
an option group with Tab speaks its caption once; moving each slider speaks the caption the
window then shows over that slider; the program writes nothing on its error stream meanwhile.
"""

import os
import re
import subprocess
import sys
import time

RESULT = "193 граммов при крепкости напитка 40°"
FIRST_FOCUS = "Ну, когда выпью."

# Groups entered in turn with Tab from the first one: caption, the option the focus lands on.
GROUPS = [
    ("Желаемый эффект", "Расслабиться"),
    ("Пивом запивать будем ?", "Будем"),
]

# Sliders reached in turn with Shift+Tab from the last group entered: the caption over the
# slider, then the caption once Right has moved it.
SLIDERS = [
    ("Ваш вес   70 кг.", "Ваш вес   71 кг."),
    ("Ваш возраст   20 лет", "Ваш возраст   21 год"),
    ("Крепость напитка   40°", "Крепость напитка   41°"),
]
# From the second group, Shift+Tab passes the first group and the first option group before the
# last slider.
FIRST_SLIDER_STEPS = 3

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: ?\{.*\})?\s*$")
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def seconds(match):
    hours, minutes, rest = match.group(1), match.group(2), match.group(3)
    return int(hours) * 3600 + int(minutes) * 60 + float(rest)


class OrcaLog:
    """Orca's debug log, read as it grows; positions are line numbers."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, "rb") as log:
            text = log.read().decode("utf-8", "replace")
        # The log is written through a terminal, which ends lines with CR LF; a last line without
        # its end may still be being written.
        lines = text.replace("\r", "").split("\n")
        return lines[:-1]

    def mark(self):
        return len(self.lines())

    def utterances(self, since, until=None):
        """(time, text) of each thing Orca said between the two positions."""
        spoken = []
        for line in self.lines()[since:until]:
            match = SPEECH.match(line)
            if match:
                spoken.append((seconds(match), match.group(4)))
        return spoken

    def first_mention(self, since, text):
        """When the log first names `text` after `since`: when Orca learnt of it."""
        for line in self.lines()[since:]:
            match = STAMP.match(line)
            if match and text in line:
                return seconds(match)
        return None


def wait_for(condition, timeout=30.0):
    """Polls condition() until it gives a true value; None on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(0.05)


def said(log, since, text):
    return [u for u in log.utterances(since) if text in u[1]]


def press(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def show(utterances):
    return [text for _, text in utterances]


def check_results(log, enters=3):
    """Each Enter: the result once, within a second of Orca hearing of it."""
    marks = []
    for enter in range(enters):
        mark = log.mark()
        marks.append(mark)
        press("Return")
        spoken = wait_for(lambda: said(log, mark, RESULT))
        if not check(spoken, f"Enter {enter + 1}: the result was not spoken; Orca said "
                     f"{show(log.utterances(mark))}"):
            return log.mark()
        learnt = log.first_mention(mark, RESULT)
        check(spoken[0][0] - learnt <= 1.0,
              f"Enter {enter + 1}: the result was spoken {spoken[0][0] - learnt:.3f} s after "
              "Orca learnt of it")
    marks.append(log.mark())
    for enter in range(enters):
        spoken = [u for u in log.utterances(marks[enter], marks[enter + 1]) if RESULT in u[1]]
        check(len(spoken) == 1,
              f"Enter {enter + 1}: the result was spoken {len(spoken)} times: {show(spoken)}")
    return marks[-1]


def check_groups(log):
    """Tab into each group: its caption once, with the option the focus lands on."""
    for caption, option in GROUPS:
        mark = log.mark()
        press("Tab")
        if not check(wait_for(lambda: said(log, mark, option)),
                     f"Tab into {caption!r}: {option!r} was not spoken; Orca said "
                     f"{show(log.utterances(mark))}"):
            continue
        spoken = log.utterances(mark)
        times = sum(text.count(caption) for _, text in spoken)
        check(times == 1, f"Tab into {caption!r}: the caption was spoken {times} times: "
              f"{show(spoken)}")


def check_sliders(log):
    """Shift+Tab onto each slider, then Right: the caption the window shows over it."""
    steps = FIRST_SLIDER_STEPS
    for caption, moved in SLIDERS:
        mark = log.mark()
        press(*(["shift+Tab"] * steps))
        steps = 1
        if not check(wait_for(lambda: said(log, mark, caption)),
                     f"the slider under {caption!r} was not spoken by that caption; Orca said "
                     f"{show(log.utterances(mark))}"):
            return
        mark = log.mark()
        press("Right")
        check(wait_for(lambda: said(log, mark, moved)),
              f"moving the slider under {caption!r} did not speak {moved!r}; Orca said "
              f"{show(log.utterances(mark))}")


def window_of(pid):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           check=True, capture_output=True, text=True)
    return sorted(found.stdout.split(), key=int)[0]


def main():
    program, log_path, workdir = sys.argv[1:4]
    log = OrcaLog(log_path)
    if not check(wait_for(lambda: said(log, 0, "Screen reader on")), "Orca did not start"):
        return 1
    errors_path = os.path.join(workdir, "program-errors")
    with open(errors_path, "wb") as errors:
        process = subprocess.Popen([program], cwd=workdir, stdout=subprocess.DEVNULL,
                                   stderr=errors)
    try:
        mark = log.mark()
        subprocess.run(["xdotool", "windowactivate", "--sync", window_of(process.pid)],
                       check=False)
        if not check(wait_for(lambda: said(log, mark, FIRST_FOCUS)),
                     f"Orca did not speak the first focus; it said {show(log.utterances(mark))}"):
            return 1
        check_results(log)
        check_groups(log)
        check_sliders(log)
        check(process.poll() is None, "the program has ended")
        with open(errors_path, "rb") as errors:
            written = errors.read().decode("utf-8", "replace")
        check(written == "", "the program wrote on its error stream:\n" + written)
    finally:
        process.terminate()
        process.wait(timeout=20)
    print(f"{0 if failures else 1} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
