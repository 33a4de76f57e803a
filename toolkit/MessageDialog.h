/*
 * Declares a message box that centres itself when shown, then corrects its place from a
 * short-lived timer as the window manager's frame becomes known.
 */
#pragma once

#include "TMessageBox.h"

#include <QBasicTimer>
#include <QDialog>

class QLabel;
class QPushButton;

// The dialog behind ShowMessageBox, exposed so tests can inspect its parts.
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString &title, const QString &text, TMessageIcon icon, QWidget *parent);

    QLabel *TextLabel() const { return text_; }
    QPushButton *OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void CentreOnScreen(const QMargins &frame);

    QLabel *text_;
    QPushButton *ok_;
    QBasicTimer settle_;
    // Timer ticks since the last show; showEvent resets it, so a reshown box settles again.
    int settleSteps_ = 0;
};
