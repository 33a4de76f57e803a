#pragma once

#include <QIcon>
#include <QImage>

#include <cstddef>
#include <span>
#include <stdexcept>

class EIconError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads Windows .ico files, so that Qt's image plugins are not loaded at start-up for the window's
// icons. Two kinds of image are read: palette images (1, 4 or 8 bits per pixel) with their
// transparency masks, and 32-bit BGRA images whose straight alpha gives them soft edges. A file
// it cannot read (truncated, not an icon, another format, larger than 256 pixels on a side)
// raises EIconError naming the reason; nothing is allocated for it first.

// The first image of an .ico file.
QImage DecodeIcoImage(std::span<const std::byte> ico);

// One icon drawn at several sizes, each size kept as its own single-image .ico, so the window
// system takes the size it shows instead of scaling one: 16 or 32 px in a title bar, 64 px in a
// task bar at twice the density. One damaged size spoils the set.
QIcon DecodeIcoSet(std::span<const std::span<const std::byte>> icos);
