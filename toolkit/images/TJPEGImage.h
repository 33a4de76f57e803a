#pragma once

#include <QImage>

#include <cstddef>
#include <span>
#include <stdexcept>

// Raised for a stream that libjpeg cannot decode cleanly. Damaged or truncated scan data, which
// libjpeg itself only warns about and fills with grey, counts as an error here.
class EJPEGError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JPEG picture decoded with libjpeg into 8 bits a channel (QImage::Format_RGB32), at full scale.
class TJPEGImage {
public:
    // Decodes the stream; throws EJPEGError and leaves the picture unchanged on failure.
    void LoadFromBytes(std::span<const std::byte> stream);

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage &Image() const { return image_; }

private:
    QImage image_;
};
