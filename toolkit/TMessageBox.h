#pragma once

#include <QString>

class QWidget;

enum class TMessageIcon { None, Error };

// The modal message box: the application title as caption, the text in the system's message
// font wrapped to at most half the screen's width, one "OK" button centred under it that is both
// the default and the cancel button, a fixed frame, centred on the screen. Application-modal:
// the other windows take no input until it closes. Returns when the box is closed.
void ShowMessageBox(const QString &text, TMessageIcon icon = TMessageIcon::None);

// ShowMessage as the program's handlers call it.
inline void ShowMessage(const QString &text)
{
    ShowMessageBox(text, TMessageIcon::None);
}
