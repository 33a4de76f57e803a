/*
 * Works out the reason from environment variables alone, without trying a connection. markAsked
 * first settles which of the two window systems count, then MissingDisplay sorts those by their
 * display variable: one that holds a value is taken to have refused the connection, one without is
 * named as unset. The result therefore means something only after Qt has failed to start.
 */
#include "platform/MissingDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
struct WindowSystem {
    const char *variable;
    const char *kind;
    bool asked = false;
};

// Marks the window systems QT_QPA_PLATFORM lists ("xcb", "wayland;xcb", "wayland-egl:option"),
// or both where it lists none, as Qt then takes one by the session. False where it lists
// another platform.
bool markAsked(WindowSystem &x11, WindowSystem &wayland)
{
    const char *platforms = std::getenv("QT_QPA_PLATFORM");
    if (platforms == nullptr || *platforms == '\0') {
        x11.asked = wayland.asked = true;
        return true;
    }
    std::string_view rest(platforms);
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        // The last entry has no semicolon after it, so its size plus one is more than what is
        // left, and remove_prefix past the end is undefined.
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb")
            x11.asked = true;
        else if (name.substr(0, 7) == "wayland")
            wayland.asked = true;
        else if (!name.empty())
            return false;
    }
    return x11.asked || wayland.asked;
}
} // namespace

std::string MissingDisplay()
{
    WindowSystem x11{"DISPLAY", "X"}, wayland{"WAYLAND_DISPLAY", "Wayland"};
    if (!markAsked(x11, wayland))
        return {};
    std::vector<std::string> unreachable;
    std::vector<const char *> unset;
    for (const WindowSystem *system : {&x11, &wayland}) {
        if (!system->asked)
            continue;
        const char *display = std::getenv(system->variable);
        if (display == nullptr || *display == '\0')
            unset.push_back(system->variable);
        else
            unreachable.push_back(std::string("cannot connect to ") + system->kind + " display \"" +
                                  display + "\"");
    }
    // With DISPLAY=":0" and WAYLAND_DISPLAY unset, both asked for, this builds: cannot connect to
    // X display ":0", and WAYLAND_DISPLAY is unset.
    std::string why;
    for (const std::string &reason : unreachable)
        why += (why.empty() ? "" : ", and ") + reason;
    if (!unset.empty()) {
        why += why.empty() ? "" : ", and ";
        why += unset.size() == 2 ? std::string(unset[0]) + " and " + unset[1] + " are unset"
                                 : std::string(unset[0]) + " is unset";
    }
    return "no X11 or Wayland display: " + why;
}
