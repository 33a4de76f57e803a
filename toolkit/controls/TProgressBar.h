#pragma once

#include "controls/TControl.h"

class QProgressBar;
class QWidget;

// A horizontal, segmented progress bar that never takes the focus and shows no text. Moving
// Position forward repaints it at once, so a handler that holds the thread still shows the bar
// advancing; moving it back, as such a handler does when it is done, repaints it when the event
// loop next runs.
class TProgressBar : public TControl {
public:
    explicit TProgressBar(QWidget *parent);

    int Min() const;
    int Max() const;
    void SetRange(int min, int max);

    int Position() const;
    void SetPosition(int position);

private:
    QProgressBar *bar() const;
};
