#pragma once

// True when the program runs as a client of a Wayland compositor ("wayland" and "wayland-egl"
// alike), not through Xwayland.
bool OnWayland();
