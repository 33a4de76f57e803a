#include "TRadioGroup.h"

#include "Etched.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>

namespace {
// The options share the frame's height below the caption equally and run nearly its full width.
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 3; // just inside the frame's etched right edge
constexpr int kBottomMargin = 4;
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

// Keeps the options arranged whenever the frame is resized, and draws the classic group frame:
// an etched rectangle whose top edge runs through the middle of the caption.
class GroupBox : public QGroupBox {
public:
    GroupBox(QWidget *parent, std::function<void()> arrange)
        : QGroupBox(parent)
        , arrange_(std::move(arrange))
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QGroupBox::resizeEvent(event);
        arrange_();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        DrawEtchedFrame(painter, rect().adjusted(0, metrics.height() / 2, 0, 0));
        if (title().isEmpty())
            return;
        const QRect caption(kCaptionIndent, 0,
                            metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                            metrics.height());
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
    }

private:
    std::function<void()> arrange_;
};

// An option answers a click anywhere in its row, not only on its mark and text.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
} // namespace

TRadioGroup::TRadioGroup(QWidget *parent)
    : TControl(new GroupBox(parent, [this] { ArrangeButtons(); }))
{
    box()->setFocusPolicy(Qt::NoFocus);
}

QGroupBox *TRadioGroup::box() const
{
    return static_cast<QGroupBox *>(widget_);
}

QString TRadioGroup::Caption() const
{
    return box()->title();
}

void TRadioGroup::SetCaption(const QString &caption)
{
    box()->setTitle(caption);
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *button : buttons_)
        items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    for (const QString &item : items) {
        auto *button = new OptionButton(item, box());
        button->setObjectName(Name() + QLatin1String("Item") + QString::number(buttons_.size()));
        // Only the selected option is a tab stop; the arrow keys move between the others.
        button->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(button, &QRadioButton::toggled, button, [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
        buttons_ << button;
    }
    if (!buttons_.isEmpty())
        buttons_.front()->setChecked(true);
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < buttons_.size())
        buttons_[index]->setChecked(true);
}

QList<QWidget *> TRadioGroup::TabStops() const
{
    // The whole column stands in the chain; Tab passes over the options that are not tab stops.
    QList<QWidget *> stops;
    for (QRadioButton *button : buttons_)
        stops << button;
    return stops;
}

QWidget *TRadioGroup::FocusTarget() const
{
    const int index = ItemIndex();
    return index >= 0 ? static_cast<QWidget *>(buttons_[index]) : widget_;
}

void TRadioGroup::FontChanged()
{
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    if (buttons_.isEmpty())
        return;
    const int top = box()->fontMetrics().height() + 1;
    const int available = box()->height() - top - kBottomMargin;
    const int count = static_cast<int>(buttons_.size());
    const int rowHeight = available / count;
    // Centre the column when the rows do not divide the height evenly.
    const int first = top + (available % count) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[i]->setGeometry(kLeftMargin, first + i * rowHeight,
                                 box()->width() - kLeftMargin - kRightMargin, rowHeight);
}
