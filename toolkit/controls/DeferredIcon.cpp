/*
 * Wraps a style's standard icon in an icon engine that holds only the style and the icon's number
 * until something needs the picture. Painting, pixmap and size queries all go through real(),
 * which fetches the icon once and keeps it.
 */
#include "controls/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {
// Stands in for a standard icon and fetches the real one from the style on first use.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle *style, QStyle::StandardPixmap icon)
        : style_(style)
        , icon_(icon)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }

    // The copy starts unloaded and fetches the icon again on its own first use.
    QIconEngine *clone() const override { return new DeferredIconEngine(style_, icon_); }

private:
    const QIcon &real()
    {
        // If the style is gone before the first use, the empty icon is returned and nothing is
        // drawn.
        if (!loaded_ && style_) {
            real_ = style_->standardIcon(icon_);
            loaded_ = true;
        }
        return real_;
    }

    // Becomes null when the style is destroyed, so an icon may outlive it.
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap icon_;
    bool loaded_ = false;
    QIcon real_;
};
} // namespace

QIcon DeferredStandardIcon(const QStyle *style, QStyle::StandardPixmap icon)
{
    return QIcon(new DeferredIconEngine(style, icon));
}
