/*
 * Forwards a control's name, place, font and accessible texts to the Qt widget it wraps. SetFont
 * applies the font, then the colour, then calls FontChanged, so an override of that hook finds
 * both in place.
 */
#include "controls/TControl.h"

#include <QString>
#include <QWidget>

TControl::TControl(QWidget *widget)
    : widget_(widget)
{
}

QString TControl::Name() const
{
    return widget_->objectName();
}

void TControl::SetName(const QString &name)
{
    widget_->setObjectName(name);
}

void TControl::SetBounds(const QRect &bounds)
{
    widget_->setGeometry(bounds);
}

void TControl::SetFont(const TStoredFont &font)
{
    widget_->setFont(MakeFont(font));
    SetFontColor(font.color);
    FontChanged();
}

void TControl::SetFontColor(TColor color)
{
    fontColor_ = color;
    ApplyFontColor();
}

void TControl::ApplyFontColor()
{
    // Starts from the current palette, so that roles set elsewhere, such as a label's background,
    // are kept.
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, fontColor_.ToQColor());
    widget_->setPalette(palette);
}

void TControl::SetAccessibleText(const QString &name, const QString &description)
{
    widget_->setAccessibleName(name);
    widget_->setAccessibleDescription(description);
}

QList<QWidget *> TControl::TabStops() const
{
    if (widget_->focusPolicy() & Qt::TabFocus)
        return {widget_};
    return {};
}

QWidget *TControl::FocusTarget() const
{
    return widget_;
}
