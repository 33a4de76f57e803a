#include "controls/TButton.h"

#include "base/CallEvent.h"
#include "base/KeyRules.h"
#include "controls/FocusCue.h"
#include "controls/FocusFrame.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {
// QPushButton clicks on Return whatever modifiers are held; a modified Enter is not the
// button's, so it goes on to the form, which ignores it too.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (IsEnterKey(*event) && HasCommandModifier(*event)) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    // The style marks a default button and a focused one alike, so moving the focus onto the
    // default button changed nothing. The classic dotted frame around the caption area marks the
    // focus, when the window shows focus cues.
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        if (!ShowsFocusCue(this))
            return;
        QPainter painter(this);
        DrawFocusFrame(painter,
                       rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset),
                       palette());
    }

private:
    // Clear of the face's two bevel rows, with one row of face between.
    static constexpr int kFocusInset = 3;
};
} // namespace

TButton::TButton(QWidget *parent)
    : TControl(new PushButton(parent))
{
    button()->setFocusPolicy(Qt::StrongFocus);
    FollowFocusCues(button());
    QObject::connect(button(), &QPushButton::clicked, button(),
                     [this] { CallEvent(OnClick, this); });
}

QPushButton *TButton::button() const
{
    return static_cast<QPushButton *>(widget_);
}

QString TButton::Caption() const
{
    return button()->text();
}

void TButton::SetCaption(const QString &caption)
{
    button()->setText(caption);
}

bool TButton::Default() const
{
    return button()->isDefault();
}

void TButton::SetDefault(bool isDefault)
{
    button()->setDefault(isDefault);
}

void TButton::Click()
{
    button()->click();
}

void TButton::ApplyFontColor()
{
    QPalette palette = button()->palette();
    palette.setColor(QPalette::ButtonText, fontColor_.ToQColor());
    button()->setPalette(palette);
}
