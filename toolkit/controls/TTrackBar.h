#pragma once

#include "controls/TControl.h"

class QSlider;
class QWidget;

// A horizontal slider with a tick below the channel at every value and a short thumb. Arrow keys
// move it by LineSize, Page Up/Down and a click in the channel by PageSize, Home/End to the ends.
// OnChange is raised by the user's movements only (keys, clicks, drags, the wheel), never by
// setting Min, Max or Position from code. Its focus cue is a dotted frame just outside it.
class TTrackBar : public TControl {
public:
    explicit TTrackBar(QWidget *parent);

    int Min() const;
    int Max() const;
    void SetRange(int min, int max);

    int Position() const;
    void SetPosition(int position);

    TNotifyEvent OnChange;

private:
    QSlider *slider() const;
};
