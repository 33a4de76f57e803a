#pragma once

#include "controls/TControl.h"

class QPushButton;
class QWidget;

// A push button. A Default button is clicked by Enter from anywhere in its form (the form routes
// the key); Enter on the focused button clicks it once, and Enter with Shift, Ctrl or Alt held
// never does. Its caption is drawn in its font colour. Its focus cue (FocusCue.h) is a dotted
// frame inside its face.
class TButton : public TControl {
public:
    explicit TButton(QWidget *parent);

    QString Caption() const;
    void SetCaption(const QString &caption);

    bool Default() const;
    void SetDefault(bool isDefault);

    // Clicks the button as the user would: OnClick runs once.
    void Click();

    TNotifyEvent OnClick;

private:
    void ApplyFontColor() override;
    QPushButton *button() const;
};
