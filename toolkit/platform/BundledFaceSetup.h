#pragma once

struct _FcConfig;

// Qt sets up each size of a face through fontconfig's current configuration: a pass over every
// rule the system has (dozens of files) and a match against every installed font, millions of
// instructions a size, only to read the render settings it applies (antialiasing, subpixel
// order, LCD filter, autohinter, hint style). For the faces the program registers itself that
// is most of what a size costs. While a BundledFaceSetup lives, the current configuration is a
// private one holding those faces alone and one rule that gives them the render settings the
// system's configuration gives them, read once from it; when it goes, the system's
// configuration is current again. Any other font set up meanwhile would find nothing: create
// one only around the set-up of a registered face, on the thread that uses the fonts.
//
// Without fontconfig, or with no face registered, it does nothing.
class BundledFaceSetup {
public:
    BundledFaceSetup();
    ~BundledFaceSetup();

    BundledFaceSetup(const BundledFaceSetup &) = delete;
    BundledFaceSetup &operator=(const BundledFaceSetup &) = delete;

private:
    _FcConfig *system_ = nullptr;
};
