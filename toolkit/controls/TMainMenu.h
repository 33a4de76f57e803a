#pragma once

#include "base/TObject.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// A menu item. An item with children opens a drop-down list of them; a leaf item raises OnClick
// when chosen. Captions are shown as they stand: no accelerator letter, no shortcut.
class TMenuItem : public TObject {
public:
    TMenuItem(const QString &name, const QString &caption);
    ~TMenuItem() override;

    QString Name() const { return name_; }
    QString Caption() const { return caption_; }

    void Add(TMenuItem *child);
    QList<TMenuItem *> Items() const { return children_; }

    TNotifyEvent OnClick;

    QAction *Action() const { return action_; }

private:
    friend class TMainMenu;
    void Attach(QWidget *container);

    QString name_;
    QString caption_;
    QList<TMenuItem *> children_;
    QAction *action_ = nullptr;
    QMenu *menu_ = nullptr;
};

// The form's menu bar, drawn in the system's menu font and colours.
class TMainMenu : public TObject {
public:
    explicit TMainMenu(const QString &name);

    void Add(TMenuItem *item);
    QList<TMenuItem *> Items() const { return items_; }

    // Builds the menu bar's contents; the form calls it once it owns the bar.
    void Attach(QMenuBar *bar);
    QMenuBar *Bar() const { return bar_; }

    // Selects the bar from the keyboard, as Alt alone does: its first item is highlighted with
    // no list open, and the arrow keys, Enter and Esc then work on the bar. Called again while
    // the bar is selected, it leaves the bar, as a second Alt does.
    void SelectFromKeyboard();

private:
    QString name_;
    QList<TMenuItem *> items_;
    QMenuBar *bar_ = nullptr;
};
