#include "platform/ApplicationFontSet.h"

#ifdef TIRVEL_FONTCONFIG

#include <fontconfig/fontconfig.h>

void StartApplicationFontSet()
{
    // fontconfig makes the set before it looks at the file, and keeps it when the file holds
    // no font.
    if (FcConfigGetFonts(nullptr, FcSetApplication) == nullptr)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>("/dev/null"));
}

#else

void StartApplicationFontSet() {}

#endif
