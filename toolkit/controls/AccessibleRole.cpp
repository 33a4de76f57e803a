#include "controls/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>

namespace {
constexpr const char *kRoleProperty = "accessibleRole";

// A label's text read as text: a screen reader is told what was replaced, not only that the
// name changed.
class StatusLineAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusLineAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // No selection and no caret: the line is read, never edited.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int start, int end) const override
    {
        return label()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(label()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString shown = label()->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(label()->font());
        const QRect area = label()->contentsRect();
        const int left = area.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect character(left, area.top(), metrics.horizontalAdvance(shown.at(offset)),
                              area.height());
        return character.translated(label()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }

    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(QDialog *dialog)
        : QAccessibleWidget(dialog, QAccessible::AlertMessage)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    switch (QAccessible::Role(role.toInt())) {
    case QAccessible::StatusBar:
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new StatusLineAccessible(label);
        break;
    case QAccessible::AlertMessage:
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            return new AlertAccessible(dialog);
        break;
    case QAccessible::Graphic:
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    default:
        break;
    }
    return nullptr;
}
} // namespace

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
    // An interface made before the role was known, while the widget was being built, would keep
    // the class's default role: drop it, and the next query makes one with the role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AnnounceNewText(QWidget *widget, const QString &before)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label || widget->property(kRoleProperty).toInt() != QAccessible::StatusBar)
        return;
    QAccessibleTextUpdateEvent event(label, 0, before, label->text());
    QAccessible::updateAccessibility(&event);
}
