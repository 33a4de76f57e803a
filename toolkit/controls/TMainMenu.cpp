/*
 * Turns a tree of menu items into Qt actions and menus. The tree is built with Add and then
 * attached from the top down; a child added after that gets no action. Qt parents own the actions
 * and menus, while the items only point to them and to their children.
 */
#include "controls/TMainMenu.h"

#include "base/CallEvent.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(const QString &name, const QString &caption)
    : name_(name)
    , caption_(caption)
{
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Add(TMenuItem *child)
{
    children_ << child;
}

void TMenuItem::Attach(QWidget *container)
{
    if (children_.isEmpty()) {
        action_ = new QAction(caption_, container);
        // The connection ends with the action, not with the item, so the item must live as long as
        // its action can be triggered.
        QObject::connect(action_, &QAction::triggered, action_,
                         [this] { CallEvent(OnClick, this); });
    } else {
        menu_ = new QMenu(caption_, container);
        for (TMenuItem *child : children_) {
            child->Attach(menu_);
            if (child->action_)
                menu_->addAction(child->action_);
            else
                menu_->addMenu(child->menu_);
        }
        // The menu's own action stands for it, so the bar adds a leaf and a submenu alike.
        action_ = menu_->menuAction();
    }
    action_->setObjectName(name_);
}

TMainMenu::TMainMenu(const QString &name)
    : name_(name)
{
}

void TMainMenu::Add(TMenuItem *item)
{
    items_ << item;
}

void TMainMenu::Attach(QMenuBar *bar)
{
    bar_ = bar;
    bar_->setObjectName(name_);
    for (TMenuItem *item : items_) {
        item->Attach(bar_);
        bar_->addAction(item->action_);
    }
}

void TMainMenu::SelectFromKeyboard()
{
    if (!bar_)
        return;
    // Qt gives this only to Alt, through the bar's own watch over its window's keys, and has
    // no call for it; so the window is shown the events a lone Alt makes.
    QWidget *window = bar_->window();
    // The override goes first: the bar acts on an Alt release only after seeing the press this
    // way.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &override);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}
