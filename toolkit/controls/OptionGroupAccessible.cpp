/*
 * Gives a group box an accessible interface with the plain Client role. The name comes from the
 * box's title and the labelled widgets from its direct children, both read at each query, so a new
 * title or option needs no further call here.
 */
#include "controls/OptionGroupAccessible.h"

#include "controls/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QGroupBox>

namespace {
class OptionGroupAccessible : public QAccessibleWidget {
public:
    explicit OptionGroupAccessible(QGroupBox *box)
        : QAccessibleWidget(box, QAccessible::Client)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins over the title.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return box()->title();
        return QAccessibleWidget::text(t);
    }

    // The other half of the label relation Qt gives each option.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        // With an empty title there is no caption to label by, so the base's relations go back
        // alone.
        if (!(match & QAccessible::Labelled) || box()->title().isEmpty())
            return relations;
        for (QWidget *option : box()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(option))
                relations.append({labelled, QAccessible::Labelled});
        return relations;
    }

private:
    QGroupBox *box() const { return static_cast<QGroupBox *>(widget()); }
};

QAccessibleInterface *makeOptionGroup(QWidget *widget)
{
    // The cast holds because the factory is handed out only for a QGroupBox, below.
    return new OptionGroupAccessible(static_cast<QGroupBox *>(widget));
}
} // namespace

void MakeOptionGroupAccessible(QGroupBox *box)
{
    SetAccessibleInterface(box, makeOptionGroup);
}
