#include "controls/TProgressBar.h"

#include <QPainter>
#include <QProgressBar>

namespace {
// The classic segmented bar: whole blocks in the highlight colour inside a lowered frame. It
// paints with plain fills, which matters because every step is repainted while the thread waits.
class SegmentedBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The frame lies on the control's own edges, so where the control reaches past its
        // parent, the parent cuts the frame off rather than the frame closing early.
        const QRect outer = rect();
        painter.fillRect(outer, palette().button());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());

        // One clear pixel between the blocks and the frame on every side.
        const QRect inside = outer.adjusted(2, 2, -2, -2);
        if (maximum() <= minimum() || inside.isEmpty())
            return;
        const int filled =
            int(qint64(inside.width()) * (value() - minimum()) / (maximum() - minimum()));
        const int block = std::max(2, inside.height() * 2 / 3);
        const int step = block + kGap;
        const int blocks = (filled + step - 1) / step;
        for (int i = 0; i < blocks; ++i) {
            const int left = inside.left() + i * step;
            const int width = std::min(block, inside.right() + 1 - left);
            painter.fillRect(left, inside.top(), width, inside.height(), palette().highlight());
        }
    }

private:
    static constexpr int kGap = 2;
};
} // namespace

TProgressBar::TProgressBar(QWidget *parent)
    : TControl(new SegmentedBar(parent))
{
    bar()->setFocusPolicy(Qt::NoFocus);
    bar()->setTextVisible(false);
    bar()->setRange(0, 100);
    bar()->setValue(0);
}

QProgressBar *TProgressBar::bar() const
{
    return static_cast<QProgressBar *>(widget_);
}

int TProgressBar::Min() const
{
    return bar()->minimum();
}

int TProgressBar::Max() const
{
    return bar()->maximum();
}

void TProgressBar::SetRange(int min, int max)
{
    bar()->setRange(min, max);
}

int TProgressBar::Position() const
{
    return bar()->value();
}

void TProgressBar::SetPosition(int position)
{
    if (position >= bar()->value()) {
        bar()->setValue(position); // the bar repaints itself at once
        return;
    }
    // Drawn at once, a step back would first wait for the window system to have taken the frame
    // before it (two frames may not share the buffer): on a busy machine, milliseconds at the end
    // of every calculation. It is drawn when the event loop next runs, so re-enabling updates only
    // schedules the repaint.
    bar()->setUpdatesEnabled(false);
    bar()->setValue(position);
    bar()->setUpdatesEnabled(true);
}
