#pragma once

#include "base/ResourceBytes.h"
#include "form/SmallThread.h"
#include "form/TForm.h"
#include "form/TFormLayout.h"
#include "images/IcoDecoder.h"

#include <algorithm>
#include <future>
#include <memory>
#include <type_traits>
#include <vector>

namespace detail {
template <class Member> struct FieldType;
template <class Form, class Control> struct FieldType<Control * Form::*> {
    using type = Control;
};

inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline std::span<const std::byte> resource(TResource path)
{
    return ResourceBytes(QString::fromLatin1(path));
}

template <class Form, class Control>
void applyCommon(Control &control, const TControlRow<Form> &row, const TStoredFont &formFont)
{
    control.SetName(text(row.name));
    if (row.font != &kSystemFont)
        control.SetFont(row.font ? *row.font : formFont);
    if constexpr (requires { control.SetCaption(QString()); }) {
        if (row.text)
            control.SetCaption(text(row.text));
    }
    control.SetBounds(row.bounds);
}

template <class Form> void buildControls(Form &form, const TFormLayout<Form> &layout)
{
    for (const TControlRow<Form> &row : layout.controls) {
        std::visit(
            [&](auto field) {
                using Control = typename FieldType<decltype(field)>::type;
                Control *control = form.Own(std::make_unique<Control>(form.Client()));
                form.*field = control;
                applyCommon(*control, row, *layout.form.font);
            },
            row.field);
    }
}

// The pictures decode on a thread each while the controls are made; they need no font and touch
// nothing else, and the window takes them after the controls; where no thread can start, as the
// window takes them (SmallThread.h). Qt's own threads have started with the application object
// (QtThreadsFirst.h).
template <class Form>
std::vector<std::future<TJPEGImage>> decodePictures(const TFormLayout<Form> &layout)
{
    std::vector<std::future<TJPEGImage>> pictures;
    for (const auto &row : layout.images) {
        pictures.push_back(RunOnSmallThread([stream = resource(row.jpeg)] {
            TJPEGImage picture;
            picture.LoadFromBytes(stream);
            return picture;
        }));
    }
    return pictures;
}

template <class Form>
void applySettings(Form &form, const TFormLayout<Form> &layout,
                   std::vector<std::future<TJPEGImage>> &pictures)
{
    for (const auto &row : layout.labels)
        (form.*row.field)->SetColor(row.color);
    for (const auto &row : layout.captions)
        (form.*row.label)->SetFocusControl(form.*row.control);
    for (const auto &row : layout.trackBars) {
        (form.*row.field)->SetRange(row.min, row.max);
        (form.*row.field)->SetPosition(row.position);
    }
    for (const auto &row : layout.radioGroups) {
        QStringList items;
        for (const char *item : row.items.Items())
            items << text(item);
        (form.*row.field)->SetItems(items);
        (form.*row.field)->SetItemIndex(row.itemIndex);
    }
    for (const auto &row : layout.buttons)
        (form.*row.field)->SetDefault(row.isDefault);
    for (const auto &row : layout.progressBars)
        (form.*row.field)->SetRange(row.min, row.max);
    QList<TStatusPanel> panels;
    for (const TStatusPanelRow &row : layout.statusPanels)
        panels << TStatusPanel{row.width, text(row.text)};
    (form.*layout.statusBar)->SetPanels(panels);
    for (const auto &row : layout.bevels)
        (form.*row.field)->SetShape(row.shape);
    for (std::size_t i = 0; i < layout.images.size(); ++i) {
        const auto &row = layout.images[i];
        (form.*row.field)->SetPicture(pictures[i].get()); // a decoding error is thrown here
        if (row.jpegDoubleDensity)
            (form.*row.field)->SetHighDensityPicture(resource(row.jpegDoubleDensity));
    }
}

template <class Form> void applyAccessibility(Form &form, const TFormLayout<Form> &layout)
{
    for (const TAccessibleRow<Form> &row : layout.accessibleTexts) {
        const QString description = row.description ? text(row.description) : QString();
        std::visit(
            [&](auto field) { (form.*field)->SetAccessibleText(text(row.name), description); },
            row.field);
    }
    for (const TLiveLabelRow<Form> &row : layout.liveLabels)
        (form.*row.field)->SetLive();
}

inline QIcon icon(std::span<const TResource> sizes)
{
    std::vector<std::span<const std::byte>> icos;
    for (const TResource size : sizes)
        icos.push_back(resource(size));
    return DecodeIcoSet(icos);
}

template <class Form> void buildTabOrder(Form &form, const TFormLayout<Form> &layout)
{
    std::vector<std::pair<int, TControl *>> ordered;
    for (const TControlRow<Form> &row : layout.controls) {
        if (row.tabOrder == kNoTabOrder)
            continue;
        std::visit([&](auto field) { ordered.emplace_back(row.tabOrder, form.*field); }, row.field);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TControl *> order;
    for (const auto &entry : ordered)
        order.push_back(entry.second);
    form.SetTabOrder(order);
}

template <class Form> void buildMenu(Form &form, const TFormLayout<Form> &layout)
{
    TMainMenu *menu = form.Own(std::make_unique<TMainMenu>(text(layout.menuName)));
    form.*layout.menu = menu;
    for (const TMenuRow<Form> &row : layout.menuItems) {
        TMenuItem *item = form.Own(std::make_unique<TMenuItem>(text(row.name), text(row.caption)));
        form.*row.field = item;
        if (row.parent)
            (form.*row.parent)->Add(item);
        else
            menu->Add(item);
    }
    form.SetMenu(menu);
}

template <class Form> void bindEvents(Form &form, const TFormLayout<Form> &layout)
{
    for (const TEventRow<Form> &row : layout.events) {
        const TNotifyEvent handler = [&form, method = row.handler](TObject *sender) {
            (form.*method)(sender);
        };
        std::visit(
            [&](auto field) {
                auto *source = form.*field;
                if constexpr (std::is_same_v<decltype(source), TTrackBar *>)
                    source->OnChange = handler;
                else
                    source->OnClick = handler;
            },
            row.source);
    }
    const TFormRow<Form> &window = layout.form;
    form.OnActivate = [&form, method = window.onActivate](TObject *sender) {
        (form.*method)(sender);
    };
    form.OnKeyPress = [&form, method = window.onKeyPress](TObject *sender, QChar &key) {
        (form.*method)(sender, key);
    };
}
} // namespace detail

// Builds the form from its stored layout: the window's settings, then the controls in table
// order (which is also their stacking order), their settings and what assistive technology
// reads of them, the tab order, the menu, and last
// the event bindings, so no handler can run while the form is being built.
template <class Form> void BuildForm(Form &form, const TFormLayout<Form> &layout)
{
    const TFormRow<Form> &window = layout.form;
    form.SetCaption(detail::text(window.caption));
    form.SetPlacement(window.left, window.top);
    form.SetColor(window.color);
    // The icon goes to the window system with the window. Handed over before the first paint,
    // the copy of every size that takes leaves memory the painting then reuses; handed over after
    // it, that memory would stand idle for the program's life.
    form.SetIcon(detail::icon(window.icons));
    std::vector<std::future<TJPEGImage>> pictures = detail::decodePictures(layout);
    detail::buildControls(form, layout);
    detail::applySettings(form, layout, pictures);
    detail::applyAccessibility(form, layout);
    detail::buildTabOrder(form, layout);
    detail::buildMenu(form, layout);
    form.SetClientSize(window.clientWidth, window.clientHeight);
    detail::bindEvents(form, layout);
}
