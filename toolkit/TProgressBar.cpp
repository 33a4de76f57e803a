/*
 * Wraps a QProgressBar without text or keyboard focus; the range and position are kept only in
 * that widget.
 */
#include "TProgressBar.h"

#include <QProgressBar>

TProgressBar::TProgressBar(QWidget *parent)
    : TControl(new QProgressBar(parent))
{
    bar()->setFocusPolicy(Qt::NoFocus);
    bar()->setTextVisible(false);
    bar()->setRange(0, 100);
    bar()->setValue(0);
}

QProgressBar *TProgressBar::bar() const
{
    return static_cast<QProgressBar *>(widget_);
}

int TProgressBar::Min() const
{
    return bar()->minimum();
}

int TProgressBar::Max() const
{
    return bar()->maximum();
}

void TProgressBar::SetRange(int min, int max)
{
    bar()->setRange(min, max);
}

int TProgressBar::Position() const
{
    return bar()->value();
}

void TProgressBar::SetPosition(int position)
{
    // QProgressBar ignores a value outside its range, so a position of 150 needs SetRange called
    // before it.
    bar()->setValue(position);
}
