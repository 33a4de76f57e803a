/*
 * Keeps the window's picture and icon files as byte arrays inside the program and hands each out
 * as a read-only view. Each span takes its length from the array's type, so it follows the
 * embedded file with no size kept by hand. The arrays have static storage, so a view stays valid
 * until the program ends and its holder frees nothing.
 */
#include "Resources.h"

namespace {
// Compiled in by the build (tirvel_embed_bytes), which fails without the files: the window can
// rely on having them.
constexpr unsigned char kPictureJpeg[] = {
#include "picture.jpg.inc"
};
constexpr unsigned char kPictureJpegDoubleDensity[] = {
#include "picture-2x.jpg.inc"
};
constexpr unsigned char kFormIcon[] = {
#include "form.ico.inc"
};
constexpr unsigned char kFormIcon16[] = {
#include "form-16.ico.inc"
};
constexpr unsigned char kFormIcon48[] = {
#include "form-48.ico.inc"
};
constexpr unsigned char kFormIcon64[] = {
#include "form-64.ico.inc"
};
} // namespace

std::span<const std::byte> PictureJpeg()
{
    return std::as_bytes(std::span(kPictureJpeg));
}

std::span<const std::byte> PictureJpegDoubleDensity()
{
    return std::as_bytes(std::span(kPictureJpegDoubleDensity));
}

std::span<const std::byte> FormIcon()
{
    return std::as_bytes(std::span(kFormIcon));
}

std::span<const std::byte> FormIcon16()
{
    return std::as_bytes(std::span(kFormIcon16));
}

std::span<const std::byte> FormIcon48()
{
    return std::as_bytes(std::span(kFormIcon48));
}

std::span<const std::byte> FormIcon64()
{
    return std::as_bytes(std::span(kFormIcon64));
}
