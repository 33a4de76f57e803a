#pragma once

#include "controls/TControl.h"

class QLabel;
class QWidget;

// A static caption that sizes itself to its text from a fixed top-left corner, and is opaque:
// its background (the parent's colour unless it has one of its own) fills exactly the text's
// rectangle.
class TLabel : public TControl {
public:
    explicit TLabel(QWidget *parent);

    QString Caption() const;
    void SetCaption(const QString &caption);

    void SetColor(TColor color);

    // Only the top-left corner is kept: the size is always the text's.
    void SetBounds(const QRect &bounds) override;

    // The control the caption describes; assistive technology reads the caption as its name, and
    // hears of the new name whenever the caption changes.
    void SetFocusControl(TControl *control);

    // The label reports results: assistive technology announces each new caption (LiveLine.h).
    void SetLive();

private:
    void FontChanged() override;
    QLabel *label() const;
};
