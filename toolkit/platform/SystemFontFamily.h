#pragma once

#include <QString>

class QFont;

// Qt names the system font by an alias ("Sans Serif") that no installed font carries, and
// resolves it anew for each script its text uses, by sorting every installed font; that costs
// more than setting the font up. The family it lands on is the one fontconfig's best match for
// the alias names. Returns that family, looked up once, when it also covers Russian, so the
// menu's and status bar's Cyrillic text lands on it too; otherwise, or without fontconfig, the
// empty string, and the alias stays.
QString SystemFontFamily(const QFont &font);
