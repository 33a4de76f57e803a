#pragma once

#include <QImage>

#include <cstddef>
#include <span>
#include <stdexcept>

class EIconError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a Windows .ico with palette images (1, 4 or 8 bits per pixel) and their transparency
// masks. Decoding it here keeps Qt from loading its image plugins at start-up for two 766-byte
// icons. A file it cannot read (truncated, not an icon, another format, larger than 256 pixels
// on a side) raises EIconError naming the reason; nothing is allocated for it first.
QImage DecodeIcoImage(std::span<const std::byte> ico);
