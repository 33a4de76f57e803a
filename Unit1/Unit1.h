#pragma once

#include "form/TForm.h"

class TBevel;
class TButton;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TProgressBar;
class TRadioGroup;
class TStatusBar;
class TTrackBar;

// The calculator's one window. It holds a field per control and per menu item and the event
// handlers; everything else about the window is its stored layout (Unit1Layout.cpp). The
// controls are the model: each handler reads and writes them directly when it runs.
class TTirvel2 : public TForm {
public:
    TTirvel2();

    TLabel *Label1 = nullptr;
    TLabel *Label6 = nullptr;
    TRadioGroup *RadioGroup1 = nullptr;
    TRadioGroup *RadioGroup2 = nullptr;
    TRadioGroup *RadioGroup3 = nullptr;
    TRadioGroup *RadioGroup4 = nullptr;
    TRadioGroup *RadioGroup5 = nullptr;
    TRadioGroup *RadioGroup6 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TImage *Image2 = nullptr;
    TLabel *Label7 = nullptr;
    TRadioGroup *RadioGroup7 = nullptr;
    TRadioGroup *RadioGroup8 = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *texct1 = nullptr;
    TMenuItem *N1 = nullptr;
    TMenuItem *N2 = nullptr;
    TButton *Button1 = nullptr;
    TRadioGroup *RadioGroup9 = nullptr;
    TMenuItem *N3 = nullptr;
    TTrackBar *TrackBar1 = nullptr;
    TTrackBar *TrackBar2 = nullptr;
    TTrackBar *TrackBar3 = nullptr;
    TProgressBar *ProgressBar1 = nullptr;
    TBevel *Bevel2 = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TBevel *Bevel1 = nullptr;

    void Button1Click(TObject *Sender);
    void texct1Click(TObject *Sender);
    void N2Click(TObject *Sender);
    void N3Click(TObject *Sender);
    void FormKeyPress(TObject *Sender, QChar &Key);
    void TrackBar1Change(TObject *Sender);
    void TrackBar2Change(TObject *Sender);
    void TrackBar3Change(TObject *Sender);
    void FormActivate(TObject *Sender);
};

extern TTirvel2 *Tirvel2;
