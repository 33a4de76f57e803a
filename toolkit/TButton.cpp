#include "TButton.h"

#include "KeyRules.h"
#include "TApplication.h"

#include <QKeyEvent>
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
};
} // namespace

TButton::TButton(QWidget *parent)
    : TControl(new PushButton(parent))
{
    button()->setFocusPolicy(Qt::StrongFocus);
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
