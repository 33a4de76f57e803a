/*
 * Stores a value's text in a dynamic property on the widget and, from Qt 6.8 on, serves it through
 * a wrapper around the control's accessibility interface. The first text for a widget sets the
 * property, then looks its interface up, dropping one made without the wrapper. The wrapper reads
 * the property at each query, so later texts need only a property change. Before 6.8 the text is
 * stored and nothing serves it.
 */
#include "platform/AccessibleValueText.h"

#include <QString>
#include <QWidget>

namespace {
// Its mere presence matters too: it tells the factory which objects to wrap, and
// SetAccessibleValueText whether the widget has been started.
constexpr const char *kValueTextProperty = "accessibleValueText";
} // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include "platform/ForwardingAccessible.h"

#include <QHash>

namespace {
// Qt's interface of the control, with the value's text among its attributes.
class ValueTextAccessible : public ForwardingAccessible, public QAccessibleAttributesInterface {
public:
    using ForwardingAccessible::ForwardingAccessible;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed: the attributes base lies at another address than the object's first
        // base, and a void pointer cannot be adjusted afterwards.
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface *>(this);
        return ForwardingAccessible::interface_cast(type);
    }

    QList<QAccessible::Attribute> attributeKeys() const override
    {
        QList<QAccessible::Attribute> keys =
            inherited() ? inherited()->attributeKeys() : QList<QAccessible::Attribute>();
        if (!keys.contains(QAccessible::Attribute::Custom))
            keys.append(QAccessible::Attribute::Custom);
        return keys;
    }

    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        const QVariant value = inherited() ? inherited()->attributeValue(key) : QVariant();
        if (key != QAccessible::Attribute::Custom || !object())
            return value;
        // Starts from the wrapped interface's own custom entries, so they survive; with none, the
        // hash starts empty.
        auto custom = value.value<QHash<QString, QString>>();
        custom.insert(QStringLiteral("valuetext"),
                      object()->property(kValueTextProperty).toString());
        return QVariant::fromValue(custom);
    }

private:
    QAccessibleAttributesInterface *inherited() const
    {
        return inner() ? inner()->attributesInterface() : nullptr;
    }
};

QAccessibleInterface *valueTextFactory(const QString &, QObject *object)
{
    // Shared by nested calls: while MadeBeneath looks the object up, this factory is asked again
    // and must decline.
    static const QObject *making = nullptr;
    if (!object || !object->property(kValueTextProperty).isValid())
        return nullptr;
    QAccessibleInterface *inner = MadeBeneath(object, making);
    return inner ? new ValueTextAccessible(inner) : nullptr;
}

// The first text given to a widget: an interface Qt made for it before, while the window was
// being built, lacks the attribute, so it is dropped, and the next look-up makes it anew.
void startValueText(QWidget *widget)
{
    static const bool installed = (QAccessible::installFactory(valueTextFactory), true);
    Q_UNUSED(installed);
    // Must precede the look-up below, since the factory declines an object without the property.
    widget->setProperty(kValueTextProperty, QString());
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    // An interface that already contains the wrapper, even under another one, is kept.
    if (made && !IsOrWraps<ValueTextAccessible>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
} // namespace
#else
namespace {
void startValueText(QWidget *) {}
} // namespace
#endif

void SetAccessibleValueText(QWidget *widget, const QString &text)
{
    if (!widget->property(kValueTextProperty).isValid())
        startValueText(widget);
    widget->setProperty(kValueTextProperty, text);
}
