"""Where AT-SPI says the window and its controls are, against where the X server has them.

Run by accessibility_test.sh, like accessibility_test.py. Usage: accessible_extents_test.py PROGRAM

The program runs at each scale factor in turn. A magnifier, mouse review and a screen reader's
"where am I" take the extents as X screen pixels, so the frame's extents must be the X window's
own geometry, each control must lie where the layout puts it, scaled, and asking for the object
under a point must find the control drawn there.
"""

import os
import re
import subprocess
import sys

import pyatspi

from accessibility_test import find, find_application, role_of, wait_for
from program_checks import check, stop, summary

# Stored places in the client area, in the layout's pixels: (role, name, x, y, width, height).
# The roles are as role_of() names them, whatever the AT-SPI release.
CONTROLS = [
    ("push button", "РАСЧЕТ", 379, 285, 214, 52),
    ("image", "Бутылка и стакан", 378, 14, 221, 197),
    ("slider", "Ваш возраст   20 лет", 2, 212, 169, 13),
]
SCALES = ["1", "2"]


def x_geometry():
    """The client window's place and size on the X screen."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tirvel2$"],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True,
                          text=True).stdout
    value = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
            value["Height"])


def extents(node):
    """On the screen: Qt 6.4 gets the window-relative ones wrong at any scale."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def check_scale(program, scale):
    environment = dict(os.environ, QT_SCALE_FACTOR=scale)
    process = subprocess.Popen([program], env=environment)
    try:
        app = wait_for(lambda: find_application("Tirvel2"))
        if not check(app is not None, f"at {scale}x: the program did not appear"):
            return
        frame = wait_for(lambda: find(app, "frame", "Tirvel2") if app.childCount else None)
        if not check(frame is not None, f"at {scale}x: no frame named Tirvel2"):
            return
        # The window manager may still be placing the window: wait until the two agree.
        wait_for(lambda: extents(frame) == x_geometry(), timeout=5)
        geometry = x_geometry()
        check(extents(frame) == geometry,
              f"at {scale}x: the frame is at {extents(frame)}, the X window at {geometry}")
        factor = float(scale)
        menu = find(frame, "menu bar")
        menu_box = extents(menu)
        client_top = menu_box[1] + menu_box[3] - geometry[1]
        for role, name, x, y, width, height in CONTROLS:
            node = find(frame, role, name)
            if not check(node is not None, f"no {role} named {name!r}"):
                continue
            expected = (geometry[0] + round(x * factor),
                        geometry[1] + client_top + round(y * factor),
                        round(width * factor), round(height * factor))
            on_screen = extents(node)
            check(on_screen == expected, f"at {scale}x: {name!r} is at {on_screen}, not {expected}")
            centre = (on_screen[0] + on_screen[2] // 2, on_screen[1] + on_screen[3] // 2)
            hit = deepest_at(frame, centre)
            check(hit is not None and role_of(hit) == role and hit.name == name,
                  f"at {scale}x: under {centre} lies "
                  f"{(role_of(hit), hit.name) if hit else None}, not {name!r}")
    finally:
        stop(process, timeout=10)
        wait_for(lambda: find_application("Tirvel2") is None, timeout=10)


def deepest_at(node, point):
    """The object under the point, as mouse review finds it: asked level by level."""
    found = None
    while node is not None:
        node = node.queryComponent().getAccessibleAtPoint(point[0], point[1],
                                                          pyatspi.DESKTOP_COORDS)
        if node is not None:
            found = node
    return found


def main():
    program = sys.argv[1]
    for scale in SCALES:
        check_scale(program, scale)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
