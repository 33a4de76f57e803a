#pragma once

#include <QIcon>
#include <QImage>

#include <cstddef>
#include <span>

// One icon drawn at several sizes, each size kept as its own single-image .ico, so the window
// system can take the size it shows instead of scaling one: 16 or 32 px in a title bar, 64 px
// in a task bar at twice the density. The 16-colour sizes are read by DecodeIcoImage
// (TIcon.h); the larger sizes are 32-bit images whose alpha gives them soft edges, read here.
// Like DecodeIcoImage, this keeps Qt's image plugins from being loaded at start-up.

// Decodes a single-image .ico holding a 32-bit BGRA bitmap with straight alpha; throws
// EIconError for anything else or a damaged file.
QImage DecodeTrueColourIcoImage(std::span<const std::byte> ico);

// One icon with a pixmap per file, each decoded by the reader for its bit depth.
QIcon DecodeIcoSet(std::span<const std::span<const std::byte>> icos);
