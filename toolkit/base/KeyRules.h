#pragma once

#include <QKeyEvent>

// Return and keypad Enter are one key here. Keypad Enter carries the keypad modifier, which is
// not a command modifier.
inline bool IsEnterKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

inline bool HasCommandModifier(const QKeyEvent &event)
{
    return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// F10 alone selects the menu bar, as Alt alone does.
inline bool IsMenuBarKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F10 && !(event.modifiers() & ~Qt::KeypadModifier);
}
