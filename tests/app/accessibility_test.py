"""Reads the real program over AT-SPI, as a screen reader does.

Run by accessibility_test.sh, which gives it an X server, a session bus of its own and the
accessibility bus, with a screen reader announced as running. Usage: accessibility_test.py PROGRAM

Checks: every control with a visible text is named by exactly that text, each slider by the
caption over it; each option group is a container named by its caption, which labels its options;
the status bar is a status bar whose panels read their texts; the picture is an image named and
described by its subject; the progress bar is read by its name and value and sends no notice of
its steps; the result line is no status bar, reads as text, and its new text is announced once
when the calculation ends; each slider's value reads as its caption shows it, before and after a
step; each information box is a modal alert and closes again.
"""

import os
import re
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

from program_checks import check, poll, stop, summary

RESULT = "193 граммов при крепкости напитка 40°"
NOT_YET_KNOWN = "ПОКА НЕ ИЗВЕСТНО"
PICTURE_NAME = "Бутылка и стакан"
PICTURE_SUBJECT = (
    "Прозрачная стеклянная бутылка с пробкой лежит наискосок, горлышком вниз влево, "
    "над пустым граненым стаканом, на белом фоне"
)
PROGRESS_NAME = "Ход расчета"
HOME_PAGE_PANEL = "Новые версии программы на http://tirvel.example.org    "

# Each option group: its caption and its options.
GROUPS = {
    "Курю ли я": ["Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."],
    "Желаемый эффект": ["Расслабиться", "Напиться", "Напиться до поросячего визга"],
    "Пивом запивать будем ?": ["Будем", "Не будем"],
    "Закуска": ["Без закуски", "Запивать", "Холодная", "Горячая"],
    "Ваш пол": ["Мужской", "Женский"],
    "Ваш уровень": ["Начинающий", "Любитель", "Проффи", "Мастер !"],
    "Похмелье": ["Бывает", "Бывает часто", "Не бывает"],
    "Где будем пить": ["Дома", "На улице", "На природе"],
    "За какое время": ["За вечер", "За сутки", "Одним махом"],
}

# Each slider, known by its range, and the caption over it.
SLIDERS = {
    (4, 96): "Крепость напитка   40°",
    (15, 90): "Ваш возраст   20 лет",
    (30, 180): "Ваш вес   70 кг.",
}

# Each slider, known by its range: its value as the caption shows it, then the caption and the
# value one step up.
SLIDER_STEPS = {
    (4, 96): ("40°", "Крепость напитка   41°", "41°"),
    (15, 90): ("20 лет", "Ваш возраст   21 год", "21 год"),
    (30, 180): ("70 кг.", "Ваш вес   71 кг.", "71 кг."),
}
# Qt hands on an interface's attributes, the value's text among them, from 6.8 on.
FIRST_QT_WITH_ATTRIBUTES = (6, 8)

STATUS_PANELS = ["Tirvel2 version 2.0", HOME_PAGE_PANEL]

# The texts the window shows, by role, as the user reads them on the screen.
VISIBLE_TEXTS = {
    "label": [
        "Крепость напитка   40°",
        "Ваш вес   70 кг.",
        "Вы можете выпить:",
        "Ваш возраст   20 лет",
    ] + STATUS_PANELS,
    "filler": list(GROUPS),
    "radio button": [option for options in GROUPS.values() for option in options],
    "push button": ["РАСЧЕТ"],
    "slider": list(SLIDERS.values()),
    "menu item": ["О программе", "Версия", "Благодарности", "ВАЖНО !!!"],
}

# Where the platform has no announcement, the line is a notification, shown anew for each text.
RESULT_LINE_ROLES = ("label", "notification")

BOXES = [
    ("Версия", "Автор: "),
    ("Благодарности", "Особая благодарность: "),
    ("ВАЖНО !!!", "Господа ! Помните - в учебнике по судебной медицине написано"),
]

def wait_for(condition, timeout=20.0):
    """Runs the event loop until condition() holds; None on timeout."""
    context = GLib.MainContext.default()
    wake = GLib.timeout_add(20, lambda: True)
    try:
        return poll(condition, timeout, lambda: context.iteration(True))
    finally:
        GLib.source_remove(wake)


# AT-SPI 2.56 (Debian 13) calls a push button a "button".
ROLE_NAMES = {"button": "push button"}


def role_of(node):
    name = node.getRoleName()
    return ROLE_NAMES.get(name, name)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(node):
    return set(node.getState().getStates())


def find(root, role, name=None):
    for node in descendants(root):
        if role_of(node) == role and (name is None or node.name == name):
            return node
    return None


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def do_action(node, wanted):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == wanted:
            return action.doAction(index)
    raise AssertionError(f"{role_of(node)} {node.name!r} has no action {wanted!r}")


class Events:
    """Collects the events a screen reader listens to for a changing line."""

    KINDS = ["object:announcement", "object:state-changed:showing",
             "object:property-change:accessible-value"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.record, kind)

    def record(self, event):
        try:
            role = role_of(event.source)
            name = event.source.name
        except Exception:  # the source may be gone by now
            role, name = None, None
        self.seen.append((event.type, role, name, event.detail1, event.any_data))


def check_visible_names(frame):
    by_role = {}
    for node in descendants(frame):
        by_role.setdefault(role_of(node), []).append(node.name)
    for role, texts in VISIBLE_TEXTS.items():
        named = by_role.get(role, [])
        for text in texts:
            check(text in named, f"no {role} named {text!r}; {role} names: {named}")
    # Nothing that shows a text is named otherwise, and nothing is left without a name; the plain
    # containers with nothing to say (the client area, the bevels) stay unnamed, and the result
    # line is checked on its own.
    by_role["filler"] = [name for name in by_role.get("filler", []) if name]
    by_role["label"] = [name for name in by_role.get("label", []) if name != NOT_YET_KNOWN]
    for role in VISIBLE_TEXTS:
        for name in by_role.get(role, []):
            check(name in VISIBLE_TEXTS[role], f"{role} named {name!r}, not a text it shows")


def labels_of(node):
    return [target.name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]


def check_groups_and_sliders(frame):
    for caption, options in GROUPS.items():
        group = find(frame, "filler", caption)
        if not check(group is not None, f"no group named {caption!r}"):
            continue
        shown = [child.name for child in group if role_of(child) == "radio button"]
        check(shown == options, f"group {caption!r} holds {shown}")
        for option in group:
            check(labels_of(option) == [caption],
                  f"option {option.name!r} is labelled by {labels_of(option)}")
    for node in descendants(frame):
        if role_of(node) != "slider":
            continue
        value = node.queryValue()
        span = (int(value.minimumValue), int(value.maximumValue))
        check(node.name == SLIDERS.get(span),
              f"the slider from {span[0]} to {span[1]} is named {node.name!r}")


def value_text(node):
    """The slider's value as it reads, read anew: None where it has none."""
    node.clearCache()
    attributes = dict(pair.split(":", 1) for pair in node.getAttributes())
    return attributes.get("valuetext")


def fresh_name(node):
    node.clearCache()
    return node.name


def check_slider_values(app, frame):
    """Each slider's value reads as the caption shows it; a step made through the value, as a
    screen reader's user may take one, renames the slider and its value alike."""
    qt = tuple(int(part) for part in app.get_toolkit_version().split(".")[:2])
    reads_text = qt >= FIRST_QT_WITH_ATTRIBUTES
    for node in descendants(frame):
        if role_of(node) != "slider":
            continue
        value = node.queryValue()
        span = (int(value.minimumValue), int(value.maximumValue))
        start, caption, moved = SLIDER_STEPS[span]
        check(value_text(node) == (start if reads_text else None),
              f"the slider from {span[0]} to {span[1]} reads its value as {value_text(node)!r}")
        value.currentValue = value.currentValue + 1
        check(wait_for(lambda: fresh_name(node) == caption),
              f"the slider from {span[0]} to {span[1]} is named {fresh_name(node)!r} after a step")
        check(value_text(node) == (moved if reads_text else None),
              f"the slider from {span[0]} to {span[1]} reads its value as {value_text(node)!r} "
              "after a step")


def check_status_bar(frame):
    bar = find(frame, "status bar")
    if not check(bar is not None, "no status bar"):
        return
    panels = [(role_of(child), child.name) for child in bar]
    check(panels == [("label", text) for text in STATUS_PANELS], f"status bar panels {panels}")


def check_picture_and_progress(frame):
    picture = find(frame, "image")
    if check(picture is not None, "no image"):
        check(picture.name == PICTURE_NAME, f"picture named {picture.name!r}")
        check(picture.description == PICTURE_SUBJECT,
              f"picture described as {picture.description!r}")
    progress = find(frame, "progress bar")
    if check(progress is not None, "no progress bar"):
        check(progress.name == PROGRESS_NAME, f"progress bar named {progress.name!r}")
        check(progress.queryValue().currentValue == 0,
              f"progress bar reads {progress.queryValue().currentValue}")


def result_line(frame):
    for node in descendants(frame):
        if role_of(node) in RESULT_LINE_ROLES and node.name == NOT_YET_KNOWN:
            return node
    return None


def check_result_line(frame, events):
    line = result_line(frame)
    if not check(line is not None, f"no line named {NOT_YET_KNOWN!r}"):
        return
    text = line.queryText()
    check(text.getText(0, -1) == NOT_YET_KNOWN, f"result line text {text.getText(0, -1)!r}")
    check(pyatspi.STATE_READ_ONLY in states(line), "result line is not read-only")

    do_action(find(frame, "push button", "РАСЧЕТ"), "Press")

    def announced(event):
        kind, role, name, _, data = event
        return role in RESULT_LINE_ROLES and (kind == "object:announcement" and data == RESULT
                                              or kind == "object:state-changed:showing"
                                              and name == RESULT)

    check(wait_for(lambda: any(announced(e) for e in events.seen)),
          "the result was not announced; events: " + repr(events.seen))
    check(line.name == RESULT, f"result line named {line.name!r} after the calculation")
    check(text.getText(0, -1) == RESULT, f"result line text {text.getText(0, -1)!r}")
    # Whatever came after the calculation has arrived once the line reads the result, as the
    # program sends in order: the result once, nothing of the bar's steps.
    check(len([e for e in events.seen if announced(e)]) == 1,
          "the result was announced more than once: " + repr(events.seen))
    steps = [e for e in events.seen if e[1] == "progress bar"]
    check(steps == [], f"the progress bar told of its steps: {steps}")


def press_keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def key_code(name):
    """The X server's code for a key, by the key's name in its keymap (FK10 is F10). xdotool
    presses Alt with a function key given by its symbol where the keymap also offers that symbol
    with Alt held (Debian testing's does), and sends a key given by its code as it is."""
    keymap = subprocess.run(["xkbcomp", "-xkb", os.environ["DISPLAY"], "-"],
                            check=True, capture_output=True, text=True).stdout
    code = re.search(rf"<{name}>\s*=\s*(\d+);", keymap)
    if not code:
        raise AssertionError(f"the keymap has no key {name}")
    return code.group(1)


def check_boxes(app, frame, title):
    # The menu is opened from the keyboard, as a screen reader's user does: F10 selects the
    # menu bar, Down opens the list on its first item. (Qt would answer an accessible action on
    # a menu item only once the box it opens has closed.)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tirvel2$"],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    f10 = key_code("FK10")
    for position, (item_name, text_start) in enumerate(BOXES):
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
        check(wait_for(lambda: pyatspi.STATE_ACTIVE in states(frame)),
              "the main window is not active")
        press_keys(f10, "Down", *(["Down"] * position), "Return")
        box = wait_for(lambda: find_box(app))
        if not check(box is not None, f"no alert after {item_name!r}"):
            continue
        check(pyatspi.STATE_MODAL in states(box), f"{item_name!r} box is not modal")
        check(box.name == title, f"{item_name!r} box named {box.name!r}")
        message = find(box, "label")
        check(message is not None and message.name.startswith(text_start),
              f"{item_name!r} box shows {message.name if message else None!r}")
        do_action(find(box, "push button", "OK"), "Press")
        check(wait_for(lambda: find_box(app) is None), f"{item_name!r} box did not close")


def find_box(app):
    for window in app:
        try:
            if role_of(window) == "alert" and pyatspi.STATE_SHOWING in states(window):
                return window
        except (AttributeError, GLib.GError):  # a window that has just closed
            continue
    return None


def main():
    program = sys.argv[1]
    # Listening starts before the program does, so it knows from its start what to send.
    events = Events()
    process = subprocess.Popen([program])
    try:
        app = wait_for(lambda: find_application("Tirvel2"))
        if not check(app is not None, "the program did not appear on the accessibility bus"):
            return 1
        frame = wait_for(lambda: find(app, "frame", "Tirvel2") if app.childCount else None)
        if not check(frame is not None, "no frame named Tirvel2"):
            return 1
        check_visible_names(frame)
        check_groups_and_sliders(frame)
        check_status_bar(frame)
        check_picture_and_progress(frame)
        check_result_line(frame, events)
        check_slider_values(app, frame)
        check_boxes(app, frame, "Tirvel2")
    finally:
        stop(process)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
