#include "controls/TStatusBar.h"

#include "base/TFont.h"
#include "controls/AccessibleRole.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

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
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            dock();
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

// A panel whose text does not fit ends in an ellipsis rather than a cut-off letter; the label
// keeps its whole text, for assistive technology and the tooltip.
class ElidingPanel : public QLabel {
public:
    ElidingPanel(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setIndent(kIndent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        const QRect area = contentsRect().adjusted(kIndent, 0, 0, 0);
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        setToolTip(shown == text() ? QString() : text());
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

private:
    static constexpr int kIndent = 2;
};
} // namespace

TStatusBar::TStatusBar(QWidget *parent)
    : TControl(new StatusWidget(parent, [this] { Arrange(); }))
{
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setFont(SystemStatusBarFont());
    SetAccessibleRole(widget_, QAccessible::StatusBar);
}

void TStatusBar::SetPanels(const QList<TStatusPanel> &panels)
{
    qDeleteAll(labels_);
    labels_.clear();
    panels_ = panels;
    for (const TStatusPanel &panel : panels_)
        labels_ << new ElidingPanel(panel.Text, widget_);
    // Placed before they are shown: a label shown without a size first measures its whole text.
    Arrange();
    for (QLabel *label : std::as_const(labels_))
        label->show();
}

QRect TStatusBar::PanelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[i].Width;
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
