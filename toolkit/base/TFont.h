#pragma once

#include "base/TColor.h"

class QFont;

// A font as the layout stores it: face, character height in pixels, colour and weight.
struct TStoredFont {
    const char *face;
    int height; // the em height in pixels, i.e. the character height without internal leading
    TColor color;
    bool bold = false;
};

// The layout names Windows faces. Each is served by the bundled face, Liberation Sans under a
// name of its own, which has Cyrillic and Arial's metrics, so captions keep the widths the
// layout was drawn for on every machine. Call once, before the first font is made.
void RegisterSubstituteFaces();

// Names the application's font, the system's, which the menu and the status bar show, by the
// family behind its alias, so Qt does not resolve the alias for every script it meets
// (SystemFontFamily.h). Call after RegisterSubstituteFaces, before the first font is made.
void NameSystemFontFamily();

QFont MakeFont(const TStoredFont &stored);

// The font a status bar shows its texts in: the desktop's small font for secondary text. A desktop
// that sets one apart from its general font (KDE's "Small") gives it to Qt as the smallest
// readable font. Elsewhere, as on GNOME or with no desktop at all, it is the system font one step
// smaller, the step free desktops take for such text (Pango's and CSS's "small", five sixths), so
// a status panel sized for the platform's 8-point status font holds its text in the system face.
QFont SystemStatusBarFont();
