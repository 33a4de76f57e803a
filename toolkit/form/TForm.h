#pragma once

#include "controls/TControl.h"

#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

class QMainWindow;
class QWidget;
class TButton;
class TMainMenu;
class TMenuItem;

// A top-level window with a fixed single border (it can be moved and minimised, never resized
// or maximised), a menu bar and a client area of fixed size that holds the controls. A window
// manager that enlarges it regardless (FixedWindowState.h) enlarges the client area with it, in
// the form's colour; the controls keep their bounds, those docked to an edge follow it.
//
// Keys: Enter (Return or keypad Enter) with no Shift, Ctrl or Alt held clicks the default button
// once, whichever control has the focus; with a modifier nothing happens. F10 selects the menu
// bar, as Alt does. Esc does nothing.
// OnKeyPress sees only the characters sent to the window itself, not those typed into a control.
// OnActivate is raised each time the window becomes the active one. When the window is first
// shown, the focus goes to the first control of the tab order.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    QMainWindow *Window() const { return window_; }
    QWidget *Client() const { return client_; }

    QString Caption() const;
    void SetCaption(const QString &caption);
    // The outer top-left corner of the window, frame included, in screen pixels.
    void SetPlacement(int left, int top);
    void SetClientSize(int width, int height);
    void SetColor(TColor color);
    void SetIcon(const QIcon &icon);
    void SetMenu(TMainMenu *menu);
    void SetTabOrder(const std::vector<TControl *> &order);

    // Takes ownership; the control's widget must be a child of Client().
    template <class Control> Control *Own(std::unique_ptr<Control> control)
    {
        Control *raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }

    TButton *DefaultButton() const;

    void Show();
    void Close();

    TNotifyEvent OnActivate;
    TKeyPressEvent OnKeyPress;

private:
    friend class FormWindow;
    bool HandleKeyPress(const QString &text);
    void HandleEnter();

    QMainWindow *window_;
    QWidget *client_;
    TMainMenu *menu_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    std::vector<std::unique_ptr<TObject>> controls_;
    std::vector<TControl *> tabOrder_;
};
