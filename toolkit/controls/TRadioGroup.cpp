#include "controls/TRadioGroup.h"

#include "base/KeyRules.h"
#include "controls/Etched.h"
#include "controls/FocusCue.h"
#include "controls/OptionFocusFrame.h"
#include "controls/OptionGroupAccessible.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {
// The options share the frame's height below the caption equally and run nearly its full width.
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 3; // just inside the frame's etched right edge
constexpr int kBottomMargin = 4;
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

// Keeps the options arranged whenever the frame is resized, and draws the classic group frame:
// an etched rectangle whose top edge runs through the middle of the caption, and the focused
// option's focus frame, which may reach past the option's row.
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
        DrawOptionFocusFrame(painter, this);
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

// The stock 14-px indicator fills the 14-px rows of a four-option group and overfills the 13-px
// rows of a three-option one, so neighbouring circles touch; at fractional scale factors its soft
// edges also spill into the next row or get clipped. A 12-px circle leaves a clear row at every
// pitch of the layout.
constexpr int kIndicatorSize = 12;

// The indicator's square in device pixels: whole pixels, so no edge is shared with a neighbour,
// and inside the pixels the option itself owns.
QRect indicatorPixels(const QTransform &toDevice, const QRect &indicator, const QRect &option)
{
    const QRectF exact = toDevice.mapRect(QRectF(indicator));
    const QRectF own = toDevice.mapRect(QRectF(option));
    const int size = int(std::floor(std::min(exact.width(), exact.height()) + 1e-6));
    const int ownTop = qRound(own.top());
    const int ownBottom = ownTop + qRound(own.height());
    const int top = std::clamp(qRound(exact.top()), ownTop, std::max(ownTop, ownBottom - size));
    return QRect(qRound(exact.left()), top, size, size);
}

// An option answers a click anywhere in its row, not only on its mark and text. The arrow keys
// move the selection, and the focus with it, through the group: Up and Left to the option before,
// Down and Right to the one after, round from either end to the other.
class OptionButton : public QRadioButton {
public:
    OptionButton(const QString &text, QWidget *parent, std::function<void(int)> step)
        : QRadioButton(text, parent)
        , step_(std::move(step))
    {
    }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int step = arrowStep(event->key());
        if (step == 0) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        // The stock arrows move by geometry and stop at the ends; a modified arrow is not ours.
        if (HasCommandModifier(*event)) {
            event->ignore();
            return;
        }
        step_(step);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QRadioButton::focusInEvent(event);
        UpdateOptionFocusFrame(this);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QRadioButton::focusOutEvent(event);
        UpdateOptionFocusFrame(this);
    }

    // The style's own pieces, as it would compose them, with a smaller indicator in the place of
    // the stock one. The focus cue is the group's to draw (OptionFocusFrame.h).
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        drawIndicator(painter, option);

        QStyleOptionButton label = option;
        label.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        style()->drawControl(QStyle::CE_RadioButtonLabel, &label, &painter, this);
    }

private:
    void drawIndicator(QPainter &painter, const QStyleOptionButton &option) const
    {
        // Centred where the stock indicator stood.
        const QRect stock = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
        const QRect indicator(stock.left() + (stock.width() - kIndicatorSize) / 2,
                              (height() - kIndicatorSize) / 2, kIndicatorSize, kIndicatorSize);
        const QTransform toDevice = painter.deviceTransform();
        const QRect pixels = indicatorPixels(toDevice, indicator, rect());
        // Draw the style's indicator for a square at the origin, mapped onto those pixels.
        const qreal scale = qreal(pixels.width()) / kIndicatorSize;
        const QTransform onPixels = QTransform::fromScale(scale, scale) *
                                    QTransform::fromTranslate(pixels.left(), pixels.top());
        QStyleOptionButton square = option;
        square.rect = QRect(0, 0, kIndicatorSize, kIndicatorSize);
        // The style would also tint the mark of a focused option: one cue is enough.
        square.state &= ~QStyle::State_HasFocus;
        painter.save();
        painter.setWorldTransform(onPixels * toDevice.inverted() * painter.worldTransform());
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &square, &painter, this);
        painter.restore();
    }

    static int arrowStep(int key)
    {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        default:
            return 0;
        }
    }

    std::function<void(int)> step_;
};
} // namespace

TRadioGroup::TRadioGroup(QWidget *parent)
    : TControl(new GroupBox(parent, [this] { ArrangeButtons(); }))
{
    box()->setFocusPolicy(Qt::NoFocus);
    MakeOptionGroupAccessible(box());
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
        const int index = int(buttons_.size());
        auto *button =
            new OptionButton(item, box(), [this, index](int step) { Step(index, step); });
        button->setObjectName(Name() + QLatin1String("Item") + QString::number(index));
        FollowFocusCues(button);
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

void TRadioGroup::Step(int from, int step)
{
    const int count = int(buttons_.size());
    QRadioButton *to = buttons_[((from + step) % count + count) % count];
    to->setChecked(true);
    to->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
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
