#include "TFont.h"

#include <QFont>
#include <QFontDatabase>

namespace {
constexpr const char *kSubstitute = "Liberation Sans";
constexpr const char *kWindowsFaces[] = {"Arial Unicode MS", "MS Sans Serif", "Arial"};
} // namespace

void RegisterSubstituteFaces()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/toolkit/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/toolkit/fonts/LiberationSans-Bold.ttf"));
    for (const char *face : kWindowsFaces)
        QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(kSubstitute));
}

QFont MakeFont(const TFontSpec &spec)
{
    QFont font(QString::fromLatin1(spec.face));
    font.setPixelSize(spec.height);
    font.setBold(spec.bold);
    // Without an explicit preference the hinting, and with it every advance width, follows the
    // machine's fontconfig; vertical-only hinting keeps the unhinted widths everywhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}
