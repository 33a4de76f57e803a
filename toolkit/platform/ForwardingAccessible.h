#pragma once

#include <QAccessible>

// An interface that answers as another, the wrapped interface, and owns it: a wrapper changes
// what it must, and everything else is the wrapped one's. The wrapped interface stays in Qt's
// cache under an id of its own, and the wrapper holds that id rather than a pointer, so it never
// reaches an interface Qt has already dropped; once that is gone, the wrapper answers as an
// invalid interface.
class ForwardingAccessible : public QAccessibleInterface {
public:
    explicit ForwardingAccessible(QAccessibleInterface *inner);
    ~ForwardingAccessible() override;

    ForwardingAccessible(const ForwardingAccessible &) = delete;
    ForwardingAccessible &operator=(const ForwardingAccessible &) = delete;

    // The wrapped interface, or none once Qt has dropped it.
    QAccessibleInterface *inner() const { return QAccessible::accessibleInterface(innerId_); }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

protected:
    QAccessible::Id innerId() const { return innerId_; }

private:
    QAccessible::Id innerId_;
};

// Whether iface is a Wrapper, or wraps one at any depth.
template <typename Wrapper> bool IsOrWraps(QAccessibleInterface *iface)
{
    while (iface && !dynamic_cast<Wrapper *>(iface)) {
        auto *forwarding = dynamic_cast<ForwardingAccessible *>(iface);
        iface = forwarding ? forwarding->inner() : nullptr;
    }
    return iface != nullptr;
}

// For a factory that wraps what the others make: the interface the other factories, and Qt
// itself, make for object. Each wrapping factory keeps a guard of its own (`making`), so that
// it is passed over while the interface it wraps is being made.
QAccessibleInterface *MadeBeneath(QObject *object, const QObject *&making);
