#include "controls/TLabel.h"

#include "controls/AccessibleRole.h"

#include <QLabel>

TLabel::TLabel(QWidget *parent)
    : TControl(new QLabel(parent))
{
    label()->setTextFormat(Qt::PlainText);
    label()->setAutoFillBackground(true);
}

QLabel *TLabel::label() const
{
    return static_cast<QLabel *>(widget_);
}

QString TLabel::Caption() const
{
    return label()->text();
}

void TLabel::SetCaption(const QString &caption)
{
    const QString before = label()->text();
    label()->setText(caption);
    // A placed label keeps its old size on setText; only adjustSize() follows the new text.
    label()->adjustSize();
    if (caption != before)
        AnnounceNewText(label(), before);
}

void TLabel::SetBounds(const QRect &bounds)
{
    label()->move(bounds.topLeft());
    label()->adjustSize();
}

void TLabel::FontChanged()
{
    label()->adjustSize();
}

void TLabel::SetColor(TColor color)
{
    QPalette palette = label()->palette();
    palette.setColor(QPalette::Window, color.ToQColor());
    label()->setPalette(palette);
}

void TLabel::SetStatusLine()
{
    SetAccessibleRole(label(), QAccessible::StatusBar);
}

void TLabel::SetFocusControl(TControl *control)
{
    label()->setBuddy(control->Widget());
}
