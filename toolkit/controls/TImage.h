#pragma once

#include "controls/TControl.h"
#include "images/TJPEGImage.h"

#include <cstddef>
#include <span>

class QWidget;

// Shows a picture at its natural size from the control's top-left corner, cut off by the
// control's bounds, never scaled. On a screen with more than one device pixel per logical pixel
// a copy drawn at twice the density, where the control has one, takes the picture's place at
// the same logical size, so it is not blown up from the small one. That copy is decoded the
// first time it is painted, so a screen at one device pixel per pixel never pays for it; a move
// to a screen of another ratio repaints with the copy that fits. Assistive technology reads
// it as an image, by the accessible name and description it is given (SetAccessibleText).
class TImage : public TControl {
public:
    explicit TImage(QWidget *parent);

    const TJPEGImage &Picture() const { return picture_; }
    void SetPicture(const TJPEGImage &picture);
    // A JPEG stream of the same picture at twice its width and height. The bytes are read when
    // first needed, so they must outlive the control (a compiled-in resource does).
    void SetHighDensityPicture(std::span<const std::byte> stream);

private:
    TJPEGImage picture_;
};
