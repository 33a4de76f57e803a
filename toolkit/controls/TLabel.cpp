#include "controls/TLabel.h"

#include "controls/LiveLine.h"
#include "platform/AccessibleRename.h"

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
    SetLabelText(label(), caption);
    // A placed label keeps its old size on setText; only adjustSize() follows the new text.
    label()->adjustSize();
    if (caption == before)
        return;
    // The control the caption names is read by it, and Qt tells of the label's new name only.
    if (QWidget *named = label()->buddy())
        TellRenamed(named);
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

void TLabel::SetLive()
{
    MakeLiveLine(label());
}

void TLabel::SetFocusControl(TControl *control)
{
    label()->setBuddy(control->Widget());
}
