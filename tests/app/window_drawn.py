#!/usr/bin/env python3
"""window_drawn.py WINDOW: exits 0 when the X window WINDOW (an id) shows more than one colour.

A window that is mapped but never painted shows one colour: what lay beneath it, as Qt's windows
have no background of their own. That is what a process shows whose event thread could not start:
the X server maps its window, and nothing ever draws in it. Reads the display from DISPLAY.
"""
import ctypes
import ctypes.util
import sys

ALL_PLANES = ctypes.c_ulong(-1).value
Z_PIXMAP = 2


class WindowAttributes(ctypes.Structure):
    # Xlib's XWindowAttributes up to the fields read here; the rest is room.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_char * 256)]


def drawn(window):
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                          ctypes.POINTER(WindowAttributes)]
    # XGetPixel is a macro over the image's own function table; XGetPixel the function exists too.
    xlib.XGetPixel.restype = ctypes.c_ulong
    xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        return False
    try:
        attributes = WindowAttributes()
        if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
            return False
        width, height = attributes.width, attributes.height
        image = xlib.XGetImage(display, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return False
        try:
            colours = {xlib.XGetPixel(image, x, y)
                       for y in range(0, height, 4) for x in range(0, width, 4)}
        finally:
            xlib.XDestroyImage(image)
        return len(colours) > 1
    finally:
        xlib.XCloseDisplay(display)


if __name__ == "__main__":
    sys.exit(0 if drawn(int(sys.argv[1], 0)) else 1)
