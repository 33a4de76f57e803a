#pragma once

#include "controls/TControl.h"

#include <QList>
#include <QString>

class QLabel;
class QWidget;

struct TStatusPanel {
    int Width;
    QString Text;
};

// A status bar docked along the bottom edge of its parent at its own height, across the full width,
// showing panels side by side, each in a lowered bevel with left-aligned text in the system's
// status-bar font (SystemStatusBarFont).
// Panel k ends at the sum of the widths of panels 0..k, except the last, which always reaches the
// right edge. There is no size grip.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(QWidget *parent);

    QList<TStatusPanel> Panels() const { return panels_; }
    void SetPanels(const QList<TStatusPanel> &panels);

    // The panel's rectangle in the status bar's coordinates, after the rule above.
    QRect PanelRect(int index) const;
    QLabel *PanelLabel(int index) const { return labels_.at(index); }

private:
    void Arrange();

    QList<TStatusPanel> panels_;
    QList<QLabel *> labels_;
};
