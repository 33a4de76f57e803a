#pragma once

class QString;

// The modal message box the program's handlers show a text in: the application title as caption,
// no icon, the text in the system's message font wrapped to at most half the screen's width, one
// "OK" button centred under it that is both the default and the cancel button, a fixed frame,
// centred on the screen (MessageDialog). Application-modal: the other windows take no input until
// it closes. Returns when the box is closed.
void ShowMessage(const QString &text);
