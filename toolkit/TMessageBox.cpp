/*
 * Runs a message box modally under a suitable parent window.
 */
#include "TMessageBox.h"

#include "MessageDialog.h"
#include "TApplication.h"
#include "TForm.h"

#include <QApplication>
#include <QMainWindow>

void ShowMessageBox(const QString &text, TMessageIcon icon)
{
    QWidget *parent = QApplication::activeWindow();
    // With no active window the main form's serves as parent; without Application there is none,
    // and the title is empty.
    if (!parent && Application && Application->MainForm())
        parent = Application->MainForm()->Window();
    if (Application)
        Application->EnsureIcon();
    const QString title = Application ? Application->Title() : QString();
    MessageDialog box(title, text, icon, parent);
    box.exec();
}
