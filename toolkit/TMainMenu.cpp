/*
 * Builds Qt menus from a tree of items. Add only records an item; Attach later walks the tree and
 * creates a QAction for a leaf or a QMenu for an item with children. The tree must therefore be
 * complete before Attach, since an item added afterwards gets no Qt object.
 */
#include "TMainMenu.h"

#include "TApplication.h"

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
        // The lambda keeps a bare pointer to this item, so the item must outlive its action.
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
        // A submenu is represented by its menu's own action, so whoever holds the item can add
        // either kind through action_.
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
