/*
 * Runs one modal box to its end; while Application is null, it has no title or parent.
 */
#include "form/MessageBox.h"

#include "form/MessageDialog.h"
#include "form/TApplication.h"

void ShowMessage(const QString &text)
{
    const QString title = Application ? Application->Title() : QString();
    MessageDialog box(title, text, TMessageIcon::None,
                      Application ? Application->BoxParent() : nullptr);
    box.exec();
}
