#pragma once

class QWidget;

// Where the keyboard acts is shown the way desktop programs show it: the focused control draws
// its focus cue once the keyboard has been used to move about the window (Tab, Shift+Tab, an
// arrow key), and the cue goes again when the mouse is pressed on a control. A window opened and
// clicked about shows none; at first activation the focus is placed, not moved by the user.
// Qt keeps the window's state in Qt::WA_KeyboardFocusChange, which its styles read too.

// Whether the control has the focus and its window shows focus cues.
bool ShowsFocusCue(const QWidget *control);

// Lets the keys and mouse presses that reach the control turn its window's cues on and off.
void FollowFocusCues(QWidget *control);
