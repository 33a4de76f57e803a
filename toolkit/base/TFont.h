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
