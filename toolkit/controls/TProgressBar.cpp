#include "controls/TProgressBar.h"

#include "controls/AccessibleNotice.h"
#include "controls/AccessibleRole.h"

#include <QAccessibleWidget>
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

public:
    // Qt tells assistive technology of every value set; a handler that moves the bar while it
    // holds the thread would send a notice per step, each read back after the handler has
    // returned, when the bar stands elsewhere. The steps are set quietly and the value the bar
    // ends at is told once the event loop runs.
    void SetValueQuietly(int position)
    {
        SetQuietly(this, [this, position] { setValue(position); });
        NoticeOnNextTurn(this, kPendingNotice, [this] { TellValue(); });
    }

private:
    void TellValue()
    {
        if (value() == told_)
            return;
        told_ = value();
        QAccessibleValueChangeEvent event(this, told_);
        QAccessible::updateAccessibility(&event);
    }

    static constexpr int kGap = 2;
    static constexpr const char *kPendingNotice = "progressNotice";
    int told_ = 0;
};

// The bar's name and value. The interface stands aside while the bar is being set quietly.
class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(SegmentedBar *bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    bool isValid() const override
    {
        return QAccessibleWidget::isValid() && !BeingSetQuietly(widget());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // Only the program moves the bar.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 0; }

private:
    SegmentedBar *bar() const { return static_cast<SegmentedBar *>(widget()); }
};

QAccessibleInterface *makeProgressBar(QWidget *widget)
{
    return new ProgressBarAccessible(static_cast<SegmentedBar *>(widget));
}
} // namespace

TProgressBar::TProgressBar(QWidget *parent)
    : TControl(new SegmentedBar(parent))
{
    bar()->setFocusPolicy(Qt::NoFocus);
    bar()->setTextVisible(false);
    bar()->setRange(0, 100);
    bar()->setValue(0);
    SetAccessibleInterface(bar(), makeProgressBar);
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
    auto *segmented = static_cast<SegmentedBar *>(bar());
    // Forward, the bar repaints itself at once.
    if (position >= segmented->value()) {
        segmented->SetValueQuietly(position);
        return;
    }
    // Drawn at once, a step back would first wait for the window system to have taken the frame
    // before it (two frames may not share the buffer): on a busy machine, milliseconds at the end
    // of every calculation. It is drawn when the event loop next runs, so re-enabling updates only
    // schedules the repaint.
    segmented->setUpdatesEnabled(false);
    segmented->SetValueQuietly(position);
    segmented->setUpdatesEnabled(true);
}
