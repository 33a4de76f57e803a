#pragma once

#include <cstddef>
#include <span>

// The window's binary resources, compiled into the program.
std::span<const std::byte> PictureJpeg();
std::span<const std::byte> FormIcon();
