#pragma once

#include "TControl.h"
#include "TJPEGImage.h"

class QWidget;

// Shows a picture at its natural size from the control's top-left corner, cut off by the
// control's bounds, never scaled. Assistive technology reads it as an image, by the accessible
// name and description it is given (SetAccessibleText).
class TImage : public TControl {
public:
    explicit TImage(QWidget *parent);

    const TJPEGImage &Picture() const { return picture_; }
    void SetPicture(const TJPEGImage &picture);

private:
    TJPEGImage picture_;
};
