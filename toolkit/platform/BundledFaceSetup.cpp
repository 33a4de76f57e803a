#include "platform/BundledFaceSetup.h"

#ifdef TIRVEL_FONTCONFIG

#include <QByteArray>

#include <memory>

#include <fontconfig/fontconfig.h>

namespace {
// What Qt reads from fontconfig's match when it sets up a face (the rest of the match it
// ignores), and how each is held.
struct RenderSetting {
    const char *object;
    FcType type;
};
constexpr RenderSetting kRenderSettings[] = {{FC_ANTIALIAS, FcTypeBool},
                                             {FC_AUTOHINT, FcTypeBool},
                                             {FC_RGBA, FcTypeInteger},
                                             {FC_LCD_FILTER, FcTypeInteger},
                                             {FC_HINT_STYLE, FcTypeInteger}};

// The pixel size the system's settings are read at: the captions' size. Rules that treat sizes
// differently are rare enough for one reading to stand for all.
constexpr double kReadingPixelSize = 16;

// Asks the current (the system's) configuration what Qt asks it for a registered face: the
// face's family and file, substituted by every rule, then matched. The face itself is the match
// (no other font has its file name), so it is prepared as the match without scoring every
// installed font against it.
FcPattern *systemMatch(FcPattern *face)
{
    FcPattern *pattern = FcPatternCreate();
    for (const char *object : {FC_FAMILY, FC_FILE, FC_INDEX}) {
        FcValue value;
        if (FcPatternGet(face, object, 0, &value) == FcResultMatch)
            FcPatternAdd(pattern, object, value, FcTrue);
    }
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, kReadingPixelSize);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcPattern *match = FcFontRenderPrepare(nullptr, pattern, face);
    FcPatternDestroy(pattern);
    return match;
}

// A configuration of one rule: assign each render setting the system gives the face.
QByteArray renderRule(FcPattern *match)
{
    QByteArray edits;
    for (const RenderSetting &setting : kRenderSettings) {
        FcValue value;
        if (FcPatternGet(match, setting.object, 0, &value) != FcResultMatch ||
            value.type != setting.type)
            continue;
        const QByteArray content =
            setting.type == FcTypeBool
                ? QByteArray(value.u.b ? "<bool>true</bool>" : "<bool>false</bool>")
                : "<int>" + QByteArray::number(value.u.i) + "</int>";
        edits += "<edit name=\"" + QByteArray(setting.object) + "\" mode=\"assign\">" + content +
                 "</edit>";
    }
    return "<?xml version=\"1.0\"?><fontconfig><match target=\"pattern\">" + edits +
           "</match></fontconfig>";
}

FcConfig *createPrivateConfiguration()
{
    // Qt gives fontconfig the faces registered from memory as the application's fonts.
    FcFontSet *registered = FcConfigGetFonts(nullptr, FcSetApplication);
    if (registered == nullptr || registered->nfont == 0)
        return nullptr;
    FcPattern *match = systemMatch(registered->fonts[0]);
    if (match == nullptr)
        return nullptr;
    const QByteArray rule = renderRule(match);
    FcPatternDestroy(match);

    FcConfig *config = FcConfigCreate();
    // No directories: building it reads nothing, and its font set starts empty.
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rule.data()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; i < registered->nfont; ++i) {
        FcPatternReference(registered->fonts[i]);
        FcFontSetAdd(fonts, registered->fonts[i]);
    }
    return config;
}

// Released at exit, after Qt has let go of the system's configuration: the faces it holds are
// shared with that one, and fontconfig's own records would otherwise outlive the program.
struct ConfigurationRelease {
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};

FcConfig *privateConfiguration()
{
    static const std::unique_ptr<FcConfig, ConfigurationRelease> config(
        createPrivateConfiguration());
    return config.get();
}
} // namespace

BundledFaceSetup::BundledFaceSetup()
{
    FcConfig *own = privateConfiguration();
    if (own == nullptr)
        return;
    // Making another configuration current drops the reference the current one was held by.
    system_ = FcConfigReference(nullptr);
    if (!FcConfigSetCurrent(own)) {
        FcConfigDestroy(system_);
        system_ = nullptr;
    }
}

BundledFaceSetup::~BundledFaceSetup()
{
    if (system_ == nullptr)
        return;
    FcConfigSetCurrent(system_);
    FcConfigDestroy(system_);
}

#else

BundledFaceSetup::BundledFaceSetup() = default;
BundledFaceSetup::~BundledFaceSetup() = default;

#endif
