#include "form/TForm.h"

#include "base/CallEvent.h"
#include "base/KeyRules.h"
#include "controls/TButton.h"
#include "controls/TMainMenu.h"
#include "platform/FinalFrame.h"
#include "platform/FixedWindowState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(TForm &form)
        : QMainWindow(nullptr, flags())
        , form_(form)
    {
    }

protected:
    // Keys arrive here only when the focused control did not take them.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (IsMenuBarKey(*event) && form_.menu_) {
            form_.menu_->SelectFromKeyboard();
            event->accept();
            return;
        }
        if (IsEnterKey(*event)) {
            if (!HasCommandModifier(*event))
                form_.HandleEnter();
            event->accept();
            return;
        }
        if (ownsKeyboard() && form_.HandleKeyPress(event->text())) {
            event->accept();
            return;
        }
        QMainWindow::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        AwaitFramesDone(this);
        QMainWindow::closeEvent(event);
    }

    void changeEvent(QEvent *event) override
    {
        QMainWindow::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            CallEvent(form_.OnActivate, &form_);
    }

private:
    static Qt::WindowFlags flags()
    {
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    }

    // A key that bubbled up from a focused control was sent to that control, not to the window.
    bool ownsKeyboard() const
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus == nullptr || focus == this || focus == centralWidget();
    }

    TForm &form_;
};

TForm::TForm()
    : window_(new FormWindow(*this))
    , client_(new QWidget(window_))
{
    window_->setCentralWidget(client_);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setAutoFillBackground(true);
    KeepFixedWindowState(window_);
}

TForm::~TForm()
{
    // The controls point into the window's widgets; drop them before the widgets go.
    controls_.clear();
    delete window_;
}

QString TForm::Caption() const
{
    return window_->windowTitle();
}

void TForm::SetCaption(const QString &caption)
{
    window_->setWindowTitle(caption);
}

void TForm::SetPlacement(int left, int top)
{
    left_ = left;
    top_ = top;
}

void TForm::SetClientSize(int width, int height)
{
    // Only the window's size is fixed. When a window manager enlarges the window regardless,
    // the client area grows with it, so the form's colour fills it and the controls docked to
    // an edge follow that edge.
    client_->setMinimumSize(width, height);
}

void TForm::SetColor(TColor color)
{
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, color.ToQColor());
    client_->setPalette(palette);
}

void TForm::SetIcon(const QIcon &icon)
{
    window_->setWindowIcon(icon);
}

void TForm::SetMenu(TMainMenu *menu)
{
    menu_ = menu;
    menu->Attach(window_->menuBar());
}

void TForm::SetTabOrder(const std::vector<TControl *> &order)
{
    tabOrder_ = order;
    QWidget *previous = nullptr;
    for (const TControl *control : order) {
        for (QWidget *stop : control->TabStops()) {
            if (previous)
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

TButton *TForm::DefaultButton() const
{
    for (const auto &object : controls_)
        if (auto *button = dynamic_cast<TButton *>(object.get()); button && button->Default())
            return button;
    return nullptr;
}

void TForm::HandleEnter()
{
    if (TButton *button = DefaultButton())
        button->Click();
}

bool TForm::HandleKeyPress(const QString &text)
{
    if (text.size() != 1 || !OnKeyPress)
        return false;
    QChar key = text.front();
    CallEvent(OnKeyPress, this, key);
    // A handler that clears the key consumes it; otherwise it goes on as typed.
    return key.isNull();
}

void TForm::Show()
{
    // Qt would focus the first widget in creation order, which may be an unselected option.
    for (const TControl *control : tabOrder_) {
        if (!control->TabStops().isEmpty()) {
            control->FocusTarget()->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // The size must be final before the first show, or the window manager places the client
    // area, not the frame, at the stored corner.
    window_->layout()->activate();
    window_->setFixedSize(window_->sizeHint());
    window_->move(left_, top_);
    window_->show();
}

void TForm::Close()
{
    window_->close();
}
