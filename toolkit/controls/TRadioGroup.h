#pragma once

#include "controls/TControl.h"

#include <QStringList>

class QGroupBox;
class QRadioButton;
class QWidget;

// A captioned frame of options in one column. Once it has items, exactly one is selected: the
// user can move the selection but never clear it. ItemIndex is the zero-based selected item.
// Only the selected option is a tab stop; the arrow keys move the selection within the group,
// round from either end, and moving it raises no event.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(QWidget *parent);

    QString Caption() const;
    void SetCaption(const QString &caption);

    QStringList Items() const;
    void SetItems(const QStringList &items);

    int ItemIndex() const;
    void SetItemIndex(int index);

    QRadioButton *Button(int index) const { return buttons_.at(index); }

    QList<QWidget *> TabStops() const override;
    QWidget *FocusTarget() const override;

private:
    void FontChanged() override;
    void ArrangeButtons();
    // Selects and focuses the option `step` places from option `from`, round the ends.
    void Step(int from, int step);
    QGroupBox *box() const;

    QList<QRadioButton *> buttons_;
};
