/*
 * Reads test inputs whole, ending the program if one cannot be opened, and lends their bytes as a
 * view, so the QByteArray must outlive the span.
 */
#include "TestFiles.h"

#include <QFile>

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QByteArray resourceFile(const QString &name)
{
    return readFile(QStringLiteral(TIRVEL_RESOURCES_DIR "/") + name);
}

std::span<const std::byte> bytesOf(const QByteArray &data)
{
    return {reinterpret_cast<const std::byte *>(data.constData()), std::size_t(data.size())};
}
