#include "controls/OptionFocusFrame.h"

#include "controls/FocusCue.h"
#include "controls/FocusFrame.h"

#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {
// How far past its row a frame can reach, in logical pixels: a pixel of frame, a pixel of
// rounding at fractional scale factors.
constexpr int kReach = 2;

// Where the label puts the caption, in the option's coordinates: the line's height, centred in
// the contents, as wide as the text.
QRectF captionBox(const QRadioButton &option)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    const QRect contents =
        option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
    const QFontMetricsF metrics(option.font());
    const qreal height = metrics.ascent() + metrics.descent();
    return QRectF(contents.left(), contents.top() + (contents.height() - height) / 2,
                  metrics.horizontalAdvance(option.text()), height);
}
} // namespace

void DrawOptionFocusFrame(QPainter &painter, const QWidget *group)
{
    const auto options = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (const QRadioButton *option : options) {
        if (!ShowsFocusCue(option))
            continue;
        const QRectF caption = captionBox(*option).translated(option->pos());
        DrawFocusFrameAround(painter, caption, option->y(), option->palette());
    }
}

void UpdateOptionFocusFrame(QWidget *option)
{
    if (QWidget *group = option->parentWidget())
        group->update(option->geometry().adjusted(0, -kReach, 0, kReach));
}
