#pragma once

#include "base/TFont.h"
#include "base/TObject.h"

#include <QList>
#include <QRect>

class QString;
class QWidget;

// A control of a form: one Qt widget, placed absolutely in its parent's client area, the way the
// stored layout gives it. The widget belongs to its Qt parent; the control object belongs to the
// form. Setting any property from code raises none of the control's events.
class TControl : public TObject {
public:
    QWidget *Widget() const { return widget_; }

    QString Name() const;
    void SetName(const QString &name);

    virtual void SetBounds(const QRect &bounds);

    // The control's font and font colour; the colour goes to the palette role the widget draws
    // its text with.
    void SetFont(const TStoredFont &font);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    // What assistive technology reads for a control that shows no text of its own; a control
    // with a visible text is read by that text.
    void SetAccessibleText(const QString &name, const QString &description);

    // Widgets that take part in Tab navigation, in order; empty for controls that never take the
    // focus.
    virtual QList<QWidget *> TabStops() const;
    // Where the focus goes when this control is focused (a radio group's selected option).
    virtual QWidget *FocusTarget() const;

protected:
    explicit TControl(QWidget *widget);
    virtual void ApplyFontColor();
    virtual void FontChanged() {}

    QWidget *widget_;
    TColor fontColor_ = clWindowText;
};
