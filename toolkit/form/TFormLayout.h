#pragma once

// A form's stored layout, held as tables: one row per control with what every control has, and
// small tables for what only some kinds have. Fields are named by member pointers, so a row that
// names a missing field, or one of the wrong kind, does not compile. BuildForm (TFormBuilder.h)
// reads the tables once. The layout test keeps its own expected values rather than walking these
// tables, so that a typo in either shows.

#include "base/TColor.h"
#include "base/TFont.h"
#include "controls/TBevel.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TMainMenu.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TStatusBar.h"
#include "controls/TTrackBar.h"

#include <QRect>

#include <array>
#include <cstddef>
#include <span>
#include <variant>

template <class Form>
using TControlField =
    std::variant<TLabel * Form::*, TRadioGroup * Form::*, TTrackBar * Form::*, TButton * Form::*,
                 TProgressBar * Form::*, TStatusBar * Form::*, TImage * Form::*, TBevel * Form::*>;

template <class Form>
using TEventSource = std::variant<TButton * Form::*, TTrackBar * Form::*, TMenuItem * Form::*>;

template <class Form> using THandler = void (Form::*)(TObject *Sender);
template <class Form> using TKeyHandler = void (Form::*)(TObject *Sender, QChar &Key);

// A binary resource kept with the layout: the path it is compiled in under (ResourceBytes).
using TResource = const char *;

inline constexpr int kNoTabOrder = -1;
// Marks a control that keeps the system's font rather than the form's.
inline constexpr TStoredFont kSystemFont{nullptr, 0, clWindowText};

template <class Form> struct TFormRow {
    const char *caption;
    int left, top; // outer corner, screen pixels
    int clientWidth, clientHeight;
    TColor color;
    const TStoredFont *font;          // for controls without a font of their own
    std::span<const TResource> icons; // the window's icon, one .ico per size
    TKeyHandler<Form> onKeyPress;
    THandler<Form> onActivate;
};

template <class Form> struct TControlRow {
    TControlField<Form> field;
    const char *name;
    QRect bounds;
    int tabOrder;            // kNoTabOrder: not in the tab order
    const char *text;        // caption or title, UTF-8; nullptr for none
    const TStoredFont *font; // nullptr: the form's font
};

template <class Form> struct TLabelRow {
    TLabel *Form::*field;
    TColor color; // its own background colour
};

template <class Form> struct TCaptionRow {
    TLabel *Form::*label;
    TTrackBar *Form::*control; // the control the caption names
};

template <class Form> struct TTrackBarRow {
    TTrackBar *Form::*field;
    int min, max, position;
};

// A group's options as the layout lists them, UTF-8. A group holds one to four, the most that fit
// the frames the layout draws; a longer or empty list does not compile.
class TOptionItems {
public:
    static constexpr std::size_t kMost = 4;

    template <class... Items>
    consteval TOptionItems(Items... items)
        : count_(sizeof...(Items))
    {
        static_assert(sizeof...(Items) >= 1 && sizeof...(Items) <= kMost,
                      "an option group holds one to four options");
        std::size_t next = 0;
        ((items_[next++] = items), ...);
    }

    constexpr std::span<const char *const> Items() const { return {items_.data(), count_}; }

private:
    std::array<const char *, kMost> items_{};
    std::size_t count_;
};

template <class Form> struct TRadioGroupRow {
    TRadioGroup *Form::*field;
    TOptionItems items;
    int itemIndex;
};

template <class Form> struct TButtonRow {
    TButton *Form::*field;
    bool isDefault;
};

template <class Form> struct TProgressBarRow {
    TProgressBar *Form::*field;
    int min, max;
};

struct TStatusPanelRow {
    int width;
    const char *text;
};

template <class Form> struct TBevelRow {
    TBevel *Form::*field;
    TBevelShape shape;
};

template <class Form> struct TImageRow {
    TImage *Form::*field;
    TResource jpeg;
    TResource jpegDoubleDensity; // the same picture at twice the size; nullptr for none
};

template <class Form> struct TMenuRow {
    TMenuItem *Form::*field;
    TMenuItem *Form::*parent; // nullptr: an item of the menu bar itself
    const char *name;
    const char *caption; // UTF-8
};

template <class Form> struct TEventRow {
    TEventSource<Form> source;
    THandler<Form> handler; // OnClick of buttons and menu items, OnChange of sliders
};

// What assistive technology reads for a control that shows no text of its own.
template <class Form> struct TAccessibleRow {
    TControlField<Form> field;
    const char *name;        // UTF-8
    const char *description; // UTF-8; nullptr for none
};

// A label that reports results: assistive technology announces each new text.
template <class Form> struct TLiveLabelRow {
    TLabel *Form::*field;
};

template <class Form> struct TFormLayout {
    TFormRow<Form> form;
    std::span<const TControlRow<Form>> controls;
    std::span<const TLabelRow<Form>> labels;
    std::span<const TCaptionRow<Form>> captions;
    std::span<const TTrackBarRow<Form>> trackBars;
    std::span<const TRadioGroupRow<Form>> radioGroups;
    std::span<const TButtonRow<Form>> buttons;
    std::span<const TProgressBarRow<Form>> progressBars;
    TStatusBar *Form::*statusBar;
    std::span<const TStatusPanelRow> statusPanels;
    std::span<const TBevelRow<Form>> bevels;
    std::span<const TImageRow<Form>> images;
    TMainMenu *Form::*menu;
    const char *menuName;
    std::span<const TMenuRow<Form>> menuItems;
    std::span<const TEventRow<Form>> events;
    std::span<const TAccessibleRow<Form>> accessibleTexts;
    std::span<const TLiveLabelRow<Form>> liveLabels;
};
