#pragma once

#include <cstddef>
#include <span>

class QString;

// The bytes of a file compiled in by tirvel_add_resources, where they lie in the program image:
// stored uncompressed, so nothing is copied or inflated. Empty for a path the program does not
// carry, which every reader of these bytes refuses as it refuses a damaged file.
std::span<const std::byte> ResourceBytes(const QString &path);
