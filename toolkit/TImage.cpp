/*
 * Draws the picture from a private widget that holds its own QImage; SetPicture stores the
 * picture, passes its image to that widget and asks for a repaint.
 */
#include "TImage.h"

#include "AccessibleRole.h"

#include <QPainter>
#include <QWidget>

namespace {
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Until a picture is set the image is null and nothing is drawn.
        if (!image.isNull())
            QPainter(this).drawImage(0, 0, image);
    }
};
} // namespace

TImage::TImage(QWidget *parent)
    : TControl(new ImageWidget(parent))
{
    SetAccessibleRole(widget_, QAccessible::Graphic);
}

void TImage::SetPicture(const TJPEGImage &picture)
{
    picture_ = picture;
    static_cast<ImageWidget *>(widget_)->image = picture.Image();
    widget_->update();
}
