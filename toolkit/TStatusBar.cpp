/*
 * Keeps a row of sunken labels along the parent's bottom edge. A resize of the parent reaches
 * StatusWidget through an event filter, which docks the widget; when that changes its size, its
 * own resize event calls Arrange, which places the labels by PanelRect. SetPanels rebuilds the
 * labels and arranges them itself, because replacing them does not resize the bar.
 */
#include "TStatusBar.h"

#include <QEvent>
#include <QLabel>

namespace {
// Follows the parent's size: the bar stays along the bottom edge at full width.
class StatusWidget : public QWidget {
public:
    StatusWidget(QWidget *parent, std::function<void()> arrange)
        : QWidget(parent)
        , arrange_(std::move(arrange))
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        // The filter is the only way the bar learns of the parent's resizes, so the parent must
        // not be null.
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            dock();
        // Returning false lets the parent still handle its own resize.
        return false;
    }
    void resizeEvent(QResizeEvent *) override { arrange_(); }

private:
    void dock()
    {
        const QWidget *p = parentWidget();
        setGeometry(0, p->height() - height(), p->width(), height());
    }

    std::function<void()> arrange_;
};
} // namespace

TStatusBar::TStatusBar(QWidget *parent)
    : TControl(new StatusWidget(parent, [this] { Arrange(); }))
{
    widget_->setFocusPolicy(Qt::NoFocus);
}

void TStatusBar::SetPanels(const QList<TStatusPanel> &panels)
{
    qDeleteAll(labels_);
    labels_.clear();
    panels_ = panels;
    for (const TStatusPanel &panel : panels_) {
        auto *label = new QLabel(panel.Text, widget_);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setIndent(2);
        // A child made after its parent is already visible stays hidden until it is shown
        // explicitly.
        label->show();
        labels_ << label;
    }
    Arrange();
}

QRect TStatusBar::PanelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[i].Width;
    // The last panel ignores its Width and runs to the right edge: widths 100 and 50 in a
    // 400-pixel bar give 0 to 100 and 100 to 400.
    const bool last = index == panels_.size() - 1;
    const int right = last ? widget_->width() : left + panels_[index].Width;
    return QRect(left, 0, right - left, widget_->height());
}

void TStatusBar::Arrange()
{
    // Each bevel sits two pixels below the bar's top edge, with a two-pixel gap before the next.
    for (int i = 0; i < labels_.size(); ++i) {
        const int gap = i == labels_.size() - 1 ? 0 : 2;
        labels_[i]->setGeometry(PanelRect(i).adjusted(0, 2, -gap, 0));
    }
}
