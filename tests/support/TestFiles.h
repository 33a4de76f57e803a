#pragma once

// Files the tests read from the source tree: the window's resources as they stand there, not
// as the build compiled them in, and inputs kept for the decoders.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <span>

// The whole file; the test stops when it cannot be read, as every later check would be void.
QByteArray readFile(const QString &path);

// One of the window's resource files, by name (Unit1/resources).
QByteArray resourceFile(const QString &name);

// The bytes as the decoders take them.
std::span<const std::byte> bytesOf(const QByteArray &data);
