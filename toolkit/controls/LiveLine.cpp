/*
 * Makes a QLabel a line whose text changes reach assistive technology as one notice per turn of
 * the event loop. MakeLiveLine marks the label and attaches an interface that exposes its text by
 * character as well as by name. SetLabelText changes a marked label quietly, then queues a name
 * change and an announcement; an unmarked label just gets its text. Change a live line through
 * SetLabelText, as a direct setText queues no announcement.
 */
#include "controls/LiveLine.h"

#include "controls/AccessibleNotice.h"
#include "controls/AccessibleRole.h"
#include "platform/Announcement.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {
constexpr const char *kLiveProperty = "liveLine";
constexpr const char *kPendingAnnouncement = "liveLineAnnouncing";

// A label's text read as text: a screen reader reviewing the window reads the line by
// characters and words, not only by its name.
class LiveLineAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LiveLineAccessible(QLabel *label)
        : QAccessibleWidget(label, LiveLineRole())
    {
    }

    // Stands aside while its text is set quietly.
    bool isValid() const override
    {
        return QAccessibleWidget::isValid() && !BeingSetQuietly(widget());
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the label wins; without one, the shown text serves as the
        // name.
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
        // The text interface is a second base at its own address within the object, so the pointer
        // must be converted before it becomes void *.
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
        // The left edge is the width of the text before the character: if the first two advance 7
        // and 5 pixels, offset 2 starts about 12 pixels into the contents area.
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

QAccessibleInterface *makeLiveLine(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return new LiveLineAccessible(label);
    return nullptr;
}
} // namespace

void MakeLiveLine(QLabel *label)
{
    label->setProperty(kLiveProperty, true);
    SetAccessibleInterface(label, makeLiveLine);
}

void SetLabelText(QLabel *label, const QString &text)
{
    if (!label->property(kLiveProperty).toBool()) {
        label->setText(text);
        return;
    }
    // Compared before the text is set, since afterwards the two would match and nothing would be
    // announced.
    const bool changed = text != label->text();
    SetQuietly(label, [label, &text] { label->setText(text); });
    if (!changed)
        return;
    NoticeOnNextTurn(label, kPendingAnnouncement, [label] {
        QAccessibleEvent renamed(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        // The text is read when the notice is sent: a line set to "B" and then "C" in one turn is
        // announced once, as "C".
        AnnounceLine(label, label->text());
    });
}
