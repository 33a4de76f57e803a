"""Reads the real program over AT-SPI, as a screen reader does.

Run by accessibility_test.sh, which gives it an X server, a session bus of its own and the
accessibility bus, with a screen reader announced as running. Usage: accessibility_test.py PROGRAM

Checks: every control with a visible text is named by exactly that text; the picture is an image
named and described by its subject; the progress bar has a name; the result line is a status
line whose new text is announced, by a name change and a text insertion, when the calculation
ends; each information box is a modal alert and closes again.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

RESULT = "193 граммов при крепкости напитка 40°"
NOT_YET_KNOWN = "ПОКА НЕ ИЗВЕСТНО"
PICTURE_NAME = "Бутылка и стакан"
PICTURE_SUBJECT = (
    "Прозрачная стеклянная бутылка с пробкой лежит наискосок, горлышком вниз влево, "
    "над пустым граненым стаканом, на белом фоне"
)
PROGRESS_NAME = "Ход расчета"
HOME_PAGE_PANEL = "Новые версии программы на http://tirvel.example.org    "

# The texts the window shows, by role, as the user reads them on the screen.
VISIBLE_TEXTS = {
    "label": [
        "Крепость напитка   40°",
        "Ваш вес   70 кг.",
        "Вы можете выпить:",
        "Ваш возраст   20 лет",
        "Tirvel2 version 2.0",
        HOME_PAGE_PANEL,
    ],
    "panel": [
        "Курю ли я",
        "Желаемый эффект",
        "Пивом запивать будем ?",
        "Закуска",
        "Ваш пол",
        "Ваш уровень",
        "Похмелье",
        "Где будем пить",
        "За какое время",
    ],
    "radio button": [
        "Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью.",
        "Расслабиться", "Напиться", "Напиться до поросячего визга",
        "Будем", "Не будем",
        "Без закуски", "Запивать", "Холодная", "Горячая",
        "Мужской", "Женский",
        "Начинающий", "Любитель", "Проффи", "Мастер !",
        "Бывает", "Бывает часто", "Не бывает",
        "Дома", "На улице", "На природе",
        "За вечер", "За сутки", "Одним махом",
    ],
    "push button": ["РАСЧЕТ"],
    # A slider is named by the caption above it.
    "slider": ["Крепость напитка   40°", "Ваш возраст   20 лет", "Ваш вес   70 кг."],
    "menu item": ["О программе", "Версия", "Благодарности", "ВАЖНО !!!"],
}

BOXES = [
    ("Версия", "Автор: "),
    ("Благодарности", "Особая благодарность: "),
    ("ВАЖНО !!!", "Господа ! Помните - в учебнике по судебной медицине написано"),
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def wait_for(condition, timeout=20.0):
    """Runs the event loop until condition() holds; False on timeout."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    wake = GLib.timeout_add(20, lambda: True)
    try:
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                return None
            context.iteration(True)
    finally:
        GLib.source_remove(wake)


# The roles the checks name, by the numbers AT-SPI gives them: the names it gives them change
# between its releases (Debian 12's calls a push button "push button", later ones "button").
ROLES = {
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_PANEL: "panel",
    pyatspi.ROLE_RADIO_BUTTON: "radio button",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_SLIDER: "slider",
    pyatspi.ROLE_MENU_ITEM: "menu item",
    pyatspi.ROLE_STATUS_BAR: "status bar",
    pyatspi.ROLE_IMAGE: "image",
    pyatspi.ROLE_PROGRESS_BAR: "progress bar",
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_ALERT: "alert",
}


def role_of(node):
    return ROLES.get(node.getRole(), node.getRoleName())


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

    KINDS = ["object:property-change:accessible-name", "object:text-changed"]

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
    # Nothing that shows a text is named otherwise, and nothing is left without a name.
    for role in ("label", "panel", "radio button", "push button", "slider", "menu item"):
        for name in by_role.get(role, []):
            check(name in VISIBLE_TEXTS[role], f"{role} named {name!r}, not a text it shows")


def check_picture_and_progress(frame):
    picture = find(frame, "image")
    if check(picture is not None, "no image"):
        check(picture.name == PICTURE_NAME, f"picture named {picture.name!r}")
        check(picture.description == PICTURE_SUBJECT,
              f"picture described as {picture.description!r}")
    progress = find(frame, "progress bar")
    if check(progress is not None, "no progress bar"):
        check(progress.name == PROGRESS_NAME, f"progress bar named {progress.name!r}")


def check_result_line(frame, events):
    line = find(frame, "status bar")
    if not check(line is not None, "no status line"):
        return
    check(line.name == NOT_YET_KNOWN, f"status line named {line.name!r}")
    text = line.queryText()
    check(text.getText(0, -1) == NOT_YET_KNOWN, f"status line text {text.getText(0, -1)!r}")
    check(pyatspi.STATE_READ_ONLY in states(line), "status line is not read-only")

    do_action(find(frame, "push button", "РАСЧЕТ"), "Press")

    def announced():
        names = [e for e in events.seen if e[0] == "object:property-change:accessible-name"
                 and e[1] == "status bar" and e[2] == RESULT]
        inserts = [e for e in events.seen if e[0] == "object:text-changed:insert"
                   and e[1] == "status bar" and e[4] == RESULT]
        return names and inserts

    check(wait_for(announced), "the result was not announced; events: "
          + repr([e for e in events.seen if e[1] == "status bar"]))
    check(line.name == RESULT, f"status line named {line.name!r} after the calculation")
    check(text.getText(0, -1) == RESULT, f"status line text {text.getText(0, -1)!r}")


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
        check_picture_and_progress(frame)
        check_result_line(frame, events)
        check_boxes(app, frame, "Tirvel2")
    finally:
        process.terminate()
        process.wait(timeout=10)
    print(f"{0 if failures else 1} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
