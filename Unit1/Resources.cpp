#include "Resources.h"

namespace {
// Compiled in by the build (tirvel_embed_bytes), which fails without the files: the window can
// rely on having them.
constexpr unsigned char kPictureJpeg[] = {
#include "picture.jpg.inc"
};
constexpr unsigned char kFormIcon[] = {
#include "form.ico.inc"
};
} // namespace

std::span<const std::byte> PictureJpeg()
{
    return std::as_bytes(std::span(kPictureJpeg));
}

std::span<const std::byte> FormIcon()
{
    return std::as_bytes(std::span(kFormIcon));
}
