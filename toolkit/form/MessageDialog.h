#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

enum class TMessageIcon { None, Error };

// The box behind ShowMessage and the error box, exposed so tests can inspect its parts.
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString &title, const QString &text, TMessageIcon icon, QWidget *parent);

    // The message as given. The label holds it broken into the lines the box shows.
    QString Text() const { return message_; }
    QLabel *TextLabel() const { return text_; }
    QPushButton *OkButton() const { return ok_; }

    // Closes the box once the frame it last sent is done (see AwaitFramesDone).
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void CentreOnScreen(const QMargins &frame);

    QString message_;
    QLabel *text_;
    QPushButton *ok_;
    bool awaitingFrame_ = false;
};
