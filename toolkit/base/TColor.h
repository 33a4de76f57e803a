#pragma once

#include <QColor>
#include <QPalette>

// A colour as the layout names it: either a fixed RGB value or one of the system's colours,
// which resolve against the application palette when used, so a theme change is followed.
class TColor {
public:
    static constexpr TColor Rgb(int r, int g, int b)
    {
        return TColor(false, (r << 16) | (g << 8) | b);
    }
    static constexpr TColor System(QPalette::ColorRole role) { return TColor(true, role); }

    QColor ToQColor() const;
    constexpr bool operator==(const TColor &) const = default;

private:
    constexpr TColor(bool system, int value)
        : system_(system)
        , value_(value)
    {
    }
    bool system_;
    int value_;
};

inline constexpr TColor clNavy = TColor::Rgb(0, 0, 128);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);
inline constexpr TColor clRed = TColor::Rgb(255, 0, 0);

inline constexpr TColor clWindowText = TColor::System(QPalette::WindowText);
inline constexpr TColor clBtnFace = TColor::System(QPalette::Button);
inline constexpr TColor clBtnShadow = TColor::System(QPalette::Dark);
inline constexpr TColor clBtnHighlight = TColor::System(QPalette::Light);
// Inactive caption text is the light grey of an unfocused title bar; the palette's light grey
// between the button face and its shadow is the one that reads the same on every style.
inline constexpr TColor clInactiveCaptionText = TColor::System(QPalette::Midlight);
