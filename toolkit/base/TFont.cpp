#include "base/TFont.h"

#include "base/ResourceBytes.h"
#include "platform/ApplicationFontSet.h"
#include "platform/BundledFaceSetup.h"
#include "platform/SystemFontFamily.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QScreen>

#include <cstring>

namespace {
// Liberation Sans, cut down to the characters the program shows and renamed, as its licence asks
// of a modified copy (tools/resources/subset_face).
constexpr const char *kSubstitute = "Tirvel2 Sans";
constexpr const char *kWindowsFaces[] = {"Arial Unicode MS", "MS Sans Serif", "Arial"};
constexpr const char *kBundledFiles[] = {":/fonts/Tirvel2Sans-Regular.ttf",
                                         ":/fonts/Tirvel2Sans-Bold.ttf"};

// The layout's face names are resolved here rather than through Qt's substitution table: a
// family the system lacks sends Qt through the system's font fallback search for every font made,
// which costs more at start-up than everything else the window draws.
QString resolvedFace(const char *face)
{
    for (const char *windowsFace : kWindowsFaces)
        if (std::strcmp(face, windowsFace) == 0)
            return QString::fromLatin1(kSubstitute);
    return QString::fromLatin1(face);
}

// The first font of each size and weight sets up the face's engine for that size, which every
// later font of the same size and weight shares; set up under the bundled faces' own font
// configuration, it skips the system's rules and fonts (BundledFaceSetup.h).
void setUpEngine(const QFont &font)
{
    static QList<QPair<int, int>> done;
    const QPair<int, int> key(font.pixelSize(), font.weight());
    if (done.contains(key))
        return;
    done.append(key);
    const BundledFaceSetup setup;
    QFontMetricsF(font).ascent();
}
} // namespace

void RegisterSubstituteFaces()
{
    // Qt reads the system's fonts when the database is first used, and a system face of the same
    // family and style read then replaces a bundled one registered before it. Reading them first
    // makes the bundled faces the last word.
    QFontDatabase::families();
    StartApplicationFontSet();
    for (const char *file : kBundledFiles) {
        // The font files stay where they lie in the program image; registering them by name
        // would copy both into the heap.
        const std::span<const std::byte> face = ResourceBytes(QString::fromLatin1(file));
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(face.data()), qsizetype(face.size())));
    }
}

void NameSystemFontFamily()
{
    QFont font = QGuiApplication::font();
    const QString family = SystemFontFamily(font);
    if (family.isEmpty() || family == font.family())
        return;
    font.setFamilies({family});
    QGuiApplication::setFont(font);
}

namespace {
// A font's height in pixels at the screen's density, without setting up its face.
qreal pixelHeight(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    return font.pointSizeF() * dpi / 72;
}
} // namespace

QFont SystemStatusBarFont()
{
    const QFont system = QGuiApplication::font();
    // Without a small font of the desktop's own, Qt answers with a default no smaller than the
    // system font.
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    if (pixelHeight(small) < pixelHeight(system))
        return small;
    constexpr qreal kSmallStep = 5.0 / 6.0;
    QFont font = system;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * kSmallStep);
    else
        font.setPixelSize(qRound(font.pixelSize() * kSmallStep));
    return font;
}

QFont MakeFont(const TStoredFont &stored)
{
    QFont font(resolvedFace(stored.face));
    font.setPixelSize(stored.height);
    font.setBold(stored.bold);
    // Without an explicit preference the hinting, and with it every advance width, follows the
    // machine's font configuration. The face's own hinting instructions give the same widths
    // everywhere, crisp glyphs like the Windows renderer the layout was measured with (the captions
    // come out at their stored widths), and cost less at start-up than the automatic hinter.
    font.setHintingPreference(QFont::PreferFullHinting);
    if (font.family() == QLatin1String(kSubstitute))
        setUpEngine(font);
    return font;
}
