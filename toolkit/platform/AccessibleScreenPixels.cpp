#include "platform/AccessibleScreenPixels.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {
// Where the window's client area starts on the X screen, in the server's pixels: Qt keeps the
// window's place only in its own pixels, rounded, which can be a pixel off.
std::optional<QPoint> screenOrigin(const QWindow &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.handle())
        return std::nullopt;
    xcb_connection_t *xcb = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(xcb, xcb_window_t(window.winId()), root, 0, 0);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(xcb, cookie, nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

// Between Qt's global positions of what one window shows and the X screen's pixels.
class ScreenMapping {
public:
    // None where the two agree, or where the window is not on the screen.
    static std::optional<ScreenMapping> Of(const QWindow *window)
    {
        if (!window || window->devicePixelRatio() == 1)
            return std::nullopt;
        const std::optional<QPoint> origin = screenOrigin(*window);
        if (!origin)
            return std::nullopt;
        return ScreenMapping(window->geometry().topLeft(), *origin, window->devicePixelRatio());
    }

    // Each edge as Qt rounds it when it paints.
    QRect ToScreen(const QRect &rect) const
    {
        const QPoint local = rect.topLeft() - logicalOrigin_;
        const QPoint topLeft(qRound(local.x() * factor_), qRound(local.y() * factor_));
        const QPoint end(qRound((local.x() + rect.width()) * factor_),
                         qRound((local.y() + rect.height()) * factor_));
        return QRect(screenOrigin_ + topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
    }

    QPoint FromScreen(const QPoint &point) const
    {
        const QPoint local = point - screenOrigin_;
        return logicalOrigin_ +
               QPoint(int(std::floor(local.x() / factor_)), int(std::floor(local.y() / factor_)));
    }

private:
    ScreenMapping(QPoint logicalOrigin, QPoint screenOrigin, qreal factor)
        : logicalOrigin_(logicalOrigin)
        , screenOrigin_(screenOrigin)
        , factor_(factor)
    {
    }

    QPoint logicalOrigin_;
    QPoint screenOrigin_;
    qreal factor_;
};

// The window an interface shows in: its own, or the nearest one up its parents (a menu item
// has none of its own).
const QWindow *windowOf(const QAccessibleInterface *iface)
{
    constexpr int kDeepest = 64;
    for (int depth = 0; iface && depth < kDeepest; ++depth) {
        if (const QWindow *window = iface->window())
            return window;
        iface = iface->parent();
    }
    return nullptr;
}

class ScreenPixelAccessible;

// The wrapper of each wrapped interface, by the wrapped one's id.
QHash<QAccessible::Id, ScreenPixelAccessible *> &wrappers()
{
    static QHash<QAccessible::Id, ScreenPixelAccessible *> all;
    return all;
}

QAccessibleInterface *wrapped(QAccessibleInterface *iface);

// An interface as Qt or the toolkit makes it, with every position on the screen in the X
// server's pixels. Everything else is the wrapped interface's, which the wrapper owns: the
// wrapped one stays in Qt's cache under an id of its own, and the wrapper holds that id rather
// than a pointer, so it never reaches an interface Qt has already dropped.
class ScreenPixelAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit ScreenPixelAccessible(QAccessibleInterface *inner)
        : innerId_(QAccessible::uniqueId(inner))
    {
        wrappers().insert(innerId_, this);
    }

    ~ScreenPixelAccessible() override
    {
        wrappers().remove(innerId_);
        QAccessible::deleteAccessibleInterface(innerId_);
    }

    ScreenPixelAccessible(const ScreenPixelAccessible &) = delete;
    ScreenPixelAccessible &operator=(const ScreenPixelAccessible &) = delete;

    bool isValid() const override { return inner() && inner()->isValid(); }
    QObject *object() const override { return inner() ? inner()->object() : nullptr; }
    QWindow *window() const override { return inner() ? inner()->window() : nullptr; }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = inner() ? inner()->relations(match)
                               : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
        for (auto &relation : related)
            relation.first = wrapped(relation.first);
        return related;
    }

    QAccessibleInterface *focusChild() const override
    {
        return inner() ? wrapped(inner()->focusChild()) : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return inner() ? wrapped(inner()->parent()) : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        return inner() ? wrapped(inner()->child(index)) : nullptr;
    }
    int childCount() const override { return inner() ? inner()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *wrapper = dynamic_cast<const ScreenPixelAccessible *>(child))
            child = wrapper->inner();
        return inner() && child ? inner()->indexOfChild(child) : -1;
    }

    // Found among the children by their extents, which are in the same pixels as the point.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *found = child(i);
            if (found && found->isValid() && found->rect().contains(x, y))
                return found;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        return inner() ? inner()->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (inner())
            inner()->setText(t, text);
    }
    QRect rect() const override { return inner() ? toScreen(inner()->rect()) : QRect(); }
    QAccessible::Role role() const override
    {
        return inner() ? inner()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        return inner() ? inner()->state() : QAccessible::State();
    }
    QColor foregroundColor() const override
    {
        return inner() ? inner()->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override
    {
        return inner() ? inner()->backgroundColor() : QColor();
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (!inner())
            return nullptr;
        if (type == QAccessible::TextInterface)
            return innerText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return inner()->interface_cast(type);
    }

    // The text interface, with its character boxes and its hit test in the screen's pixels.
    QRect characterRect(int offset) const override
    {
        return innerText() ? toScreen(innerText()->characterRect(offset)) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        if (!innerText())
            return -1;
        const std::optional<ScreenMapping> mapping = ScreenMapping::Of(windowOf(inner()));
        return innerText()->offsetAtPoint(mapping ? mapping->FromScreen(point) : point);
    }
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (innerText())
            innerText()->selection(index, start, end);
    }
    int selectionCount() const override { return innerText() ? innerText()->selectionCount() : 0; }
    void addSelection(int start, int end) override
    {
        if (innerText())
            innerText()->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (innerText())
            innerText()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (innerText())
            innerText()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return innerText() ? innerText()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (innerText())
            innerText()->setCursorPosition(position);
    }
    QString text(int start, int end) const override
    {
        return innerText() ? innerText()->text(start, end) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        return innerText() ? innerText()->textBeforeOffset(offset, boundary, start, end)
                           : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        return innerText() ? innerText()->textAfterOffset(offset, boundary, start, end) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return innerText() ? innerText()->textAtOffset(offset, boundary, start, end) : QString();
    }
    int characterCount() const override { return innerText() ? innerText()->characterCount() : 0; }
    void scrollToSubstring(int start, int end) override
    {
        if (innerText())
            innerText()->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return innerText() ? innerText()->attributes(offset, start, end) : QString();
    }

private:
    QAccessibleInterface *inner() const { return QAccessible::accessibleInterface(innerId_); }
    QAccessibleTextInterface *innerText() const
    {
        return inner() ? inner()->textInterface() : nullptr;
    }

    QRect toScreen(const QRect &rect) const
    {
        const std::optional<ScreenMapping> mapping = ScreenMapping::Of(windowOf(inner()));
        return mapping && !rect.isNull() ? mapping->ToScreen(rect) : rect;
    }

    QAccessible::Id innerId_;
};

// What an interface hands out, wrapped. Qt makes some interfaces itself rather than through a
// factory (a menu's items); each gets its wrapper here, registered for its object, so that Qt's
// next look-up of the object finds the wrapper. The application itself has no extents.
QAccessibleInterface *wrapped(QAccessibleInterface *iface)
{
    if (!iface || dynamic_cast<ScreenPixelAccessible *>(iface) ||
        iface->role() == QAccessible::Application)
        return iface;
    if (ScreenPixelAccessible *wrapper = wrappers().value(QAccessible::uniqueId(iface)))
        return wrapper;
    auto *wrapper = new ScreenPixelAccessible(iface);
    QAccessible::registerAccessibleInterface(wrapper);
    return wrapper;
}

// Asked first for every widget: has the interface made that the other factories and Qt would
// make, and hands out its wrapper in its place.
QAccessibleInterface *wrappingFactory(const QString &, QObject *object)
{
    static const QObject *making = nullptr;
    if (!object || object == making || !object->isWidgetType())
        return nullptr;
    const QObject *outer = std::exchange(making, object);
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    making = outer;
    return inner ? new ScreenPixelAccessible(inner) : nullptr;
}
} // namespace

void ReportAccessibleExtentsInScreenPixels()
{
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    QAccessible::removeFactory(wrappingFactory);
    QAccessible::installFactory(wrappingFactory);
    // Where assistive technology listens from the start, Qt makes interfaces while the windows are
    // built (Qt 6.8 does), some by factories installed since the last call; they are wrapped in
    // place. Qt finds a wrapper registered for an object before what was registered for it earlier.
    if (QAccessible::isActive())
        for (QWidget *widget : QApplication::allWidgets())
            wrapped(QAccessible::queryAccessibleInterface(widget));
}
