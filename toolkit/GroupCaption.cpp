/*
 * Measures a group box's title in the box's own font, so the rectangle follows both text and font.
 */
#include "GroupCaption.h"

#include <QFontMetrics>
#include <QGroupBox>

namespace {
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
} // namespace

QRect GroupCaptionRect(const QGroupBox &box)
{
    const QFontMetrics metrics(box.font());
    return QRect(kCaptionIndent, 0, metrics.horizontalAdvance(box.title()) + 2 * kCaptionPadding,
                 metrics.height());
}
