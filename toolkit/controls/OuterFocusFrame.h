#pragma once

#include <QFocusFrame>

// The focus cue of a control that draws edge to edge, such as a slider whose thumb travels its
// whole width: a dotted frame just outside the control, drawn in its parent, so nothing the control
// draws can cover it. The margin is the frame's style's PM_FocusFrameHMargin and VMargin. Like
// every QFocusFrame it takes no clicks and assistive technology passes over it. It shows while
// the control shows its focus cue (FocusCue.h).
class OuterFocusFrame : public QFocusFrame {
public:
    OuterFocusFrame(QWidget *control, QStyle *style);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
