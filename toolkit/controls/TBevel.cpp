/*
 * Paints an etched frame or just its top line across the widget's area. SetShape stores the shape
 * in the widget and schedules a repaint, which reads it back.
 */
#include "controls/TBevel.h"

#include "controls/Etched.h"

#include <QPainter>
#include <QWidget>

namespace {
class BevelWidget : public QWidget {
public:
    explicit BevelWidget(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (shape_ == TBevelShape::bsTopLine)
            DrawEtchedTopLine(painter, rect());
        else
            DrawEtchedFrame(painter, rect());
    }

public:
    TBevelShape shape_ = TBevelShape::bsFrame;
};
} // namespace

TBevel::TBevel(QWidget *parent)
    : TControl(new BevelWidget(parent))
{
}

void TBevel::SetShape(TBevelShape shape)
{
    // The constructor makes widget_ a BevelWidget, so the cast holds.
    static_cast<BevelWidget *>(widget_)->shape_ = shape;
    widget_->update();
}
