#pragma once

// Makes the accessibility interfaces give positions on the screen in the window system's own
// pixels where those differ from Qt's.
//
// Qt's interfaces place everything in device-independent pixels, and its AT-SPI bridge hands them
// on unchanged (Qt 6.4 and 6.8 alike); an X server counts the screen in device pixels. At a scale
// factor the two part: at 2 a screen reader, a magnifier or mouse review would find each control
// at half its place and half its size, and the control under the pointer would be looked for
// elsewhere. On X11 every widget's interface, and every interface reached through one, is wrapped
// so that its extents, its hit test and its text's character boxes are in device pixels, exact to
// the pixel where the window lies. Elsewhere (Wayland, where a client has no place on the screen;
// offscreen) nothing changes.
//
// Call as soon as the application object exists, so that the windows' interfaces are wrapped
// from the first (a screen reader that is told of an object keeps to it), and again once the
// windows are built, before one is shown: Qt asks the last factory installed first, so the second
// call also wraps what factories installed in between make, and wraps the interfaces they made.
void ReportAccessibleExtentsInScreenPixels();
