#!/usr/bin/env python3
"""The toolkit's libraries use each other in one direction only, and only platform/ knows the
window system, the Qt release or the font library underneath.

    layers_test.py SOURCE_ROOT

Fails, naming the file and line, on an include that reaches a library later in the order (or the
window, the calculation), and on code outside platform/ that names what platform/ hides."""
import pathlib
import re
import sys

# Each library may use those of a lower rank; platform and images know nothing of each other.
RANKS = {"platform": 0, "images": 0, "base": 1, "controls": 2, "form": 3}

# What only platform/ may name, in code (comments are left out of the look).
HIDDEN = [
    (re.compile(r"#\s*include\s*[<\"](xcb/|X11/|wayland|fontconfig/|qpa/|QtDBus|QDBus)"),
     "a window-system, font-library or private header"),
    (re.compile(r"#\s*include\s*[<\"][^>\"]*_p\.h[>\"]"), "a private Qt header"),
    (re.compile(r"\bQT_VERSION\b|\bQT_VERSION_CHECK\b|\bqVersion\s*\("), "a Qt version"),
    (re.compile(r"\bQNativeInterface\b|\bplatformNativeInterface\b|\bplatformName\s*\("),
     "the window system"),
    (re.compile(r"\b(xcb|wl|Fc[A-Z][a-z]|dbus)_?\w*\s*\("), "a window-system or font-library call"),
]

INCLUDE = re.compile(r'#\s*include\s*"(?:([a-z]+)/)?[^"]*"')


def code_lines(text):
    """The file's lines with comments blanked, so line numbers still match."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return [re.sub(r"//.*", "", line) for line in text.split("\n")]


def faults(root):
    toolkit = root / "toolkit"
    for path in sorted(toolkit.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        library = path.relative_to(toolkit).parts[0]
        if library not in RANKS:
            yield f"{path.relative_to(root)}: lies outside the five libraries"
            continue
        for number, line in enumerate(code_lines(path.read_text(encoding="utf-8")), 1):
            where = f"{path.relative_to(root)}:{number}"
            used = INCLUDE.search(line)
            if used and used.group(1) != library:
                target = used.group(1)
                if target is None:
                    yield f"{where}: includes a header without its library's folder"
                elif target not in RANKS:
                    yield f"{where}: includes {target}/, which the toolkit may not use"
                elif RANKS[target] >= RANKS[library]:
                    yield f"{where}: {library}/ includes {target}/, against the order"
            if library == "platform":
                continue
            for pattern, what in HIDDEN:
                if pattern.search(line):
                    yield f"{where}: {library}/ names {what}: {line.strip()}"


def main():
    found = list(faults(pathlib.Path(sys.argv[1]).resolve()))
    for fault in found:
        print(fault)
    print(f"{len(found)} fault(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
