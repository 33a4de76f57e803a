/*
 * Draws an etched frame or top line in a widget that takes neither mouse nor focus. The shape is
 * stored in that widget, so TBevel's casts rely on widget_ being the BevelWidget its constructor
 * made.
 */
#include "TBevel.h"

#include <QPainter>
#include <QWidget>

namespace {
class BevelWidget : public QWidget {
public:
    explicit BevelWidget(QWidget *parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QColor shadow = clBtnShadow.ToQColor();
        const QColor highlight = clBtnHighlight.ToQColor();
        const int right = width() - 1;
        if (shape_ == TBevelShape::bsTopLine) {
            painter.setPen(shadow);
            painter.drawLine(0, 0, right, 0);
            painter.setPen(highlight);
            painter.drawLine(0, 1, right, 1);
            return;
        }
        const int bottom = height() - 1;
        // At a width of 100, right is 99: the highlight covers columns 1 to 99 and the shadow 0 to
        // 98. The shadow comes last and wins where the outlines cross.
        painter.setPen(highlight);
        painter.drawRect(1, 1, right - 1, bottom - 1);
        painter.setPen(shadow);
        painter.drawRect(0, 0, right - 1, bottom - 1);
    }

public:
    TBevelShape shape_ = TBevelShape::bsFrame;
};
} // namespace

TBevel::TBevel(QWidget *parent)
    : TControl(new BevelWidget(parent)) {}

TBevelShape TBevel::Shape() const {
    return static_cast<BevelWidget *>(widget_)->shape_;
}

void TBevel::SetShape(TBevelShape shape) {
    static_cast<BevelWidget *>(widget_)->shape_ = shape;
    widget_->update();
}
