#pragma once

// Where the session names no bus (DBUS_SESSION_BUS_ADDRESS unset or empty), libdbus looks for the
// user's bus in the runtime folder and, without one, launches a bus of its own (dbus-launch and
// a dbus-daemon that outlive the program, a file in ~/.dbus, a socket in /tmp). Called before
// anything opens the session bus, this leaves the runtime folder's bus to be found as libdbus
// would find it, and otherwise gives the address "disabled:", which no D-Bus library connects to:
// the accessibility bridge and the global menu then find no bus and stay off, as they must
// without one. An address the session names is left as it is.
void KeepSessionBusFromLaunching();
