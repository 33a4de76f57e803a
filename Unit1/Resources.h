#pragma once

#include <cstddef>
#include <span>

// The window's binary resources, compiled into the program.
std::span<const std::byte> PictureJpeg();
// The same picture at twice the width and height, for screens of twice the density.
std::span<const std::byte> PictureJpegDoubleDensity();
// The window's icon: 32x32 in 16 colours, and the same drawing at 16, 48 and 64 px.
std::span<const std::byte> FormIcon();
std::span<const std::byte> FormIcon16();
std::span<const std::byte> FormIcon48();
std::span<const std::byte> FormIcon64();
