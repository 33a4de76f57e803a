"""What Orca says of the real program, read from Orca's debug log as the keys are pressed.

Run by orca_test.sh, which gives it an X server, a session bus of its own, the accessibility bus
and a running Orca of release ORCA_RELEASE (its major number) whose log is ORCA_LOG.
Usage: orca_test.py PROGRAM ORCA_LOG WORKDIR ORCA_RELEASE

Checks: each Enter has the result spoken once, within a second of Orca learning of it; entering
an option group with Tab speaks its caption once; moving each slider speaks its new value as the
caption over it shows it, and the whole new caption where Orca speaks a focused control's new
name, each at most once; the program writes nothing on its error stream meanwhile.
"""

import os
import re
import subprocess
import sys
import time

from program_checks import check, poll, stop, summary

RESULT = "193 граммов при крепкости напитка 40°"
FIRST_FOCUS = "Ну, когда выпью."

# Groups entered in turn with Tab from the first one: caption, the option the focus lands on.
GROUPS = [
    ("Желаемый эффект", "Расслабиться"),
    ("Пивом запивать будем ?", "Будем"),
]

# Sliders reached in turn with Shift+Tab from the last group entered: the caption over the
# slider, the caption once Right has moved it, and the part of that caption showing the value.
SLIDERS = [
    ("Ваш вес   70 кг.", "Ваш вес   71 кг.", "71 кг."),
    ("Ваш возраст   20 лет", "Ваш возраст   21 год", "21 год"),
    ("Крепость напитка   40°", "Крепость напитка   41°", "41°"),
]
# Orca 50 passes over a new name too like the old one, meant for busy indicators that count: a
# caption whose number moved by one is such a name, so from that release on a slider's move is
# spoken by its value, which the slider reads as the caption shows it, and the caption is spoken
# on entering the slider (and where a move changes more of it, "20 лет" to "21 год").
FIRST_RELEASE_PASSING_OVER_SIMILAR_NAMES = 50
# From the second group, Shift+Tab passes the first group and the first option group before the
# last slider.
FIRST_SLIDER_STEPS = 3

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: ?\{.*\})?\s*$")
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")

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
    return poll(condition, timeout, lambda: time.sleep(0.05))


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


def check_sliders(log, orca_release):
    """Shift+Tab onto each slider, then Right: the new value, as the window shows it, once."""
    renamed_aloud = orca_release < FIRST_RELEASE_PASSING_OVER_SIMILAR_NAMES
    steps = FIRST_SLIDER_STEPS
    moves = []
    for caption, moved, value in SLIDERS:
        mark = log.mark()
        press(*(["shift+Tab"] * steps))
        steps = 1
        if not check(wait_for(lambda: said(log, mark, caption)),
                     f"the slider under {caption!r} was not spoken by that caption; Orca said "
                     f"{show(log.utterances(mark))}"):
            return
        mark = log.mark()
        press("Right")
        moves.append((mark, moved, value))
        for wanted in [value, moved] if renamed_aloud else [value]:
            check(wait_for(lambda: said(log, mark, wanted)),
                  f"moving the slider under {caption!r} did not speak {wanted!r}; Orca said "
                  f"{show(log.utterances(mark))}")
    # Nothing spoken twice, as a caption both renamed and announced would be.
    for mark, moved, value in moves:
        spoken = log.utterances(mark)
        captions = [text for _, text in spoken if moved in text]
        values = [text for _, text in spoken if text == value]
        check(len(captions) <= 1 and len(values) <= 1,
              f"moving to {moved!r} spoke it {len(captions)} times and the value alone "
              f"{len(values)} times: {show(spoken)}")


def window_of(pid):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           check=True, capture_output=True, text=True)
    return sorted(found.stdout.split(), key=int)[0]


def main():
    program, log_path, workdir = sys.argv[1:4]
    orca_release = int(sys.argv[4])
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
        check_sliders(log, orca_release)
        check(process.poll() is None, "the program has ended")
        with open(errors_path, "rb") as errors:
            written = errors.read().decode("utf-8", "replace")
        check(written == "", "the program wrote on its error stream:\n" + written)
    finally:
        stop(process)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
