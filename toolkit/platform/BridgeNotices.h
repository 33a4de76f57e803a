#pragma once

// Messages Qt's accessibility bridge prints on the error stream while a screen reader runs that
// tell the user of nothing wrong, and that the program cannot prevent; they go unprinted, and
// every other message goes on to the handler that was in place:
// - Qt 6.8 warns of every AT-SPI request it does not serve: Orca 48's listening for windows being
//   destroyed ("Subscription string not handled") and its every reading of a value's text ("does
//   not implement"). The requests are answered as not served all the same.
// - Qt 6.4 and 6.8 hold each key back until the screen reader has seen it, and warn
//   ("keyEventError", "NoReply") when it has not answered within Qt's fixed 0.1 s; the key goes
//   on to the window then, with every key held after it, as if answered. A screen reader that is
//   still reading the window when a key comes takes that long: after a calculation whose Enter
//   was pressed again during the animation, Orca reads the first result while the second
//   calculation holds the thread. The program tells it nothing during an animation, so one
//   calculation alone keeps it waiting on nothing.
void QuietHarmlessBridgeWarnings();
