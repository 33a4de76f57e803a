#pragma once

#include <QWidget>

class QAbstractButton;

// The caption a box draws for itself where the program draws the frames of its boxes
// (WindowFrame::DrawnByProgram): the box's title and a close button, and nothing else, so the box
// cannot be minimised or maximised from it. It has the look of the frame the window system gives
// the program's other windows there: a band in the window colour, the title centred in it and a
// cross at its right end, dimmed while the box is inactive. Pressing the band moves the box, as a
// frame's caption does; the close button closes the box as the frame's would. The button takes no
// keyboard focus, so the box's tab order is unchanged.
class BoxCaption : public QWidget {
public:
    explicit BoxCaption(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAbstractButton *close_;
};
