/*
 * Asks fontconfig for its best match to the given font and keeps the family only if it passes two
 * tests: its languages include Russian, and Qt's font database has styles under that name. A
 * failed match or test comes back as the empty string.
 */
#include "platform/SystemFontFamily.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#ifdef TIRVEL_FONTCONFIG

#include <fontconfig/fontconfig.h>

namespace {
// The pattern Qt sorts the installed fonts by for text of no particular script: the family,
// the slant, and the user's language.
FcPattern *aliasPattern(const QFont &font)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(font.family().toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_SLANT,
                        font.style() == QFont::StyleItalic    ? FC_SLANT_ITALIC
                        : font.style() == QFont::StyleOblique ? FC_SLANT_OBLIQUE
                                                              : FC_SLANT_ROMAN);
    // Default substitution on an empty pattern yields the default language. It is added to the
    // real pattern before FcConfigSubstitute, so that configuration rules testing the language see
    // it; the string belongs to `defaults` and must be copied before that is destroyed.
    FcPattern *defaults = FcPatternCreate();
    FcDefaultSubstitute(defaults);
    FcChar8 *language = nullptr;
    if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
        FcPatternAddString(pattern, FC_LANG, language);
    FcPatternDestroy(defaults);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}
} // namespace

QString SystemFontFamily(const QFont &font)
{
    FcPattern *pattern = aliasPattern(font);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return {};
    QString family;
    FcChar8 *name = nullptr;
    FcLangSet *languages = nullptr;
    // Both pointers lead into `match`, so the name is copied out before the pattern is destroyed.
    // Russian listed for a different territory still passes.
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
        FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8 *>("ru")) != FcLangDifferentLang)
        family = QString::fromUtf8(reinterpret_cast<const char *>(name));
    FcPatternDestroy(match);
    // Only a family Qt knows by that name can stand for the alias.
    if (family.isEmpty() || QFontDatabase::styles(family).isEmpty())
        return {};
    return family;
}

#else

QString SystemFontFamily(const QFont &)
{
    return {};
}

#endif
