#pragma once

#include <string>

// What keeps the program from its window system when Qt's platform layer cannot start, read from
// the variables Qt's choice of platform goes by: "no X11 or Wayland display: " and then what is
// unset ("DISPLAY and WAYLAND_DISPLAY are unset") or which display could not be reached.
// Empty where QT_QPA_PLATFORM asks for a platform that is neither (offscreen, vnc, eglfs…): its
// failure is its own.
std::string MissingDisplay();
