/*
 * Gives individual widgets their own accessible interface through one factory shared by the whole
 * process. The address of a maker function is stored on the widget as a property; when Qt asks for
 * an interface, roleFactory reads the address back and calls the function. The plain roles are
 * ready-made makers that take the same path.
 */
#include "controls/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QDialog>

namespace {
constexpr const char *kMakerProperty = "accessibleMaker";

class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(QDialog *dialog)
        : QAccessibleWidget(dialog, QAccessible::AlertMessage)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Read at each query, so a dialog whose modality changes later is still reported
        // correctly.
        state.modal = widget()->isModal();
        return state;
    }
};

QAccessibleInterface *makeAlert(QWidget *widget)
{
    if (auto *dialog = qobject_cast<QDialog *>(widget))
        return new AlertAccessible(dialog);
    return nullptr;
}

QAccessibleInterface *makeGraphic(QWidget *widget)
{
    return new QAccessibleWidget(widget, QAccessible::Graphic);
}

QAccessibleInterface *makeStatusBar(QWidget *widget)
{
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
}

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant maker = object->property(kMakerProperty);
    // A null result declines the object, which leaves widgets without a maker to Qt's own
    // interfaces.
    if (!maker.isValid())
        return nullptr;
    return reinterpret_cast<AccessibleMaker>(maker.value<quintptr>())(
        static_cast<QWidget *>(object));
}
} // namespace

void SetAccessibleInterface(QWidget *widget, AccessibleMaker make)
{
    // The static's initialiser runs once, so the factory is installed by the first call and not
    // again for each widget.
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
    widget->setProperty(kMakerProperty, QVariant::fromValue(reinterpret_cast<quintptr>(make)));
    // An interface made before this one was known, while the widget was being built, would keep
    // the class's default: drop it, and the next query makes the widget's own.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    switch (role) {
    case QAccessible::AlertMessage:
        SetAccessibleInterface(widget, makeAlert);
        break;
    case QAccessible::Graphic:
        SetAccessibleInterface(widget, makeGraphic);
        break;
    case QAccessible::StatusBar:
        SetAccessibleInterface(widget, makeStatusBar);
        break;
    // Other roles are ignored: the widget keeps the interface it had.
    default:
        break;
    }
}
