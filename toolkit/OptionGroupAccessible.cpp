/*
 * Supplies accessibility objects for a group box and its radio buttons, in which the drawn caption
 * becomes a static-text child of the frame. The two functions at the end hand the matching factory
 * to SetAccessibleInterface. The group's object registers the caption's object and keeps its id;
 * an option reaches the caption through its parent group box's interface. The label link is stated
 * from both ends, by the caption and by the option, so the two must change together.
 */
#include "OptionGroupAccessible.h"

#include "AccessibleRole.h"
#include "GroupCaption.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>

namespace {
using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// The caption the frame draws, which is no widget of its own.
class CaptionAccessible : public QAccessibleInterface {
public:
    explicit CaptionAccessible(QGroupBox *box)
        : box_(box)
    {
    }

    // Turns false once the group box is destroyed, because the QPointer clears itself; the methods
    // that read the box need it to be alive.
    bool isValid() const override { return box_ != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return box_->window()->windowHandle(); }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations labelled;
        if (!(match & QAccessible::Labelled))
            return labelled;
        // Only direct children count, which matches OptionAccessible::group(), where the option's
        // immediate parent must be the group box.
        for (QRadioButton *option : box_->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            labelled.append({QAccessible::queryAccessibleInterface(option), QAccessible::Labelled});
        return labelled;
    }

    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(box_);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? box_->title() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        // GroupCaptionRect answers in the box's coordinates, while accessibility rectangles are in
        // screen coordinates.
        const QRect caption = GroupCaptionRect(*box_);
        return caption.translated(box_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !box_->isVisible();
        return state;
    }

private:
    QPointer<QGroupBox> box_;
};

// The frame: unnamed, its caption the first of its children.
class GroupAccessible : public QAccessibleWidget {
public:
    // Registering hands the caption's object to Qt's accessibility cache, so only its id is kept
    // here and the destructor deletes it through that id.
    explicit GroupAccessible(QGroupBox *box)
        : QAccessibleWidget(box, QAccessible::Grouping)
        , caption_(QAccessible::registerAccessibleInterface(new CaptionAccessible(box)))
    {
    }

    ~GroupAccessible() override { QAccessible::deleteAccessibleInterface(caption_); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        // The caption takes index 0 and pushes the widget's own children up by one: child 1 here
        // is the base class's child 0.
        return index == 0 ? caption() : QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child == caption())
            return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        // A result of -1 must stay -1; adding one would turn "not a child" into 0, the caption's
        // index.
        return index < 0 ? index : index + 1;
    }

    QAccessibleInterface *caption() const { return QAccessible::accessibleInterface(caption_); }

private:
    QAccessible::Id caption_;
};

// An option as Qt reads a radio button, labelled by the group's caption rather than by the frame.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton *option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins over the button's text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return option()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        state.pressed = option()->isDown();
        return state;
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations;
        // The base class may relate the option to its frame; that entry is dropped so that the
        // caption added below takes its place as the label.
        const QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(group());
        for (const auto &relation : QAccessibleWidget::relations(match))
            if (relation.first != frame)
                relations.append(relation);
        if ((match & QAccessible::Label) && group())
            if (QAccessibleInterface *caption = groupCaption())
                relations.append({caption, QAccessible::Label});
        return relations;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // The toggle action is listed only while the option is enabled, and doAction checks again
        // because that can change between listing and calling.
        if (widget()->isEnabled())
            names << toggleAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == toggleAction()) {
            if (widget()->isEnabled())
                option()->toggle();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton *option() const { return static_cast<QRadioButton *>(widget()); }
    QGroupBox *group() const { return qobject_cast<QGroupBox *>(widget()->parentWidget()); }
    QAccessibleInterface *groupCaption() const
    {
        // Child 0 is the caption only when the box has a GroupAccessible, so the group needs
        // MakeOptionGroupAccessible as well as its options needing MakeOptionAccessible.
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(group());
        return frame && frame->childCount() > 0 ? frame->child(0) : nullptr;
    }
};

QAccessibleInterface *makeGroup(QWidget *widget)
{
    // The cast is unchecked; it holds because MakeOptionGroupAccessible accepts nothing but a
    // QGroupBox.
    return new GroupAccessible(static_cast<QGroupBox *>(widget));
}

QAccessibleInterface *makeOption(QWidget *widget)
{
    return new OptionAccessible(static_cast<QRadioButton *>(widget));
}
} // namespace

void MakeOptionGroupAccessible(QGroupBox *box)
{
    SetAccessibleInterface(box, makeGroup);
}

void MakeOptionAccessible(QRadioButton *option)
{
    SetAccessibleInterface(option, makeOption);
}
