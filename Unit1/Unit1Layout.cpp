/*
 * Describes the whole window as constant tables, which the form's constructor hands to BuildForm.
 * Rows name a control by pointer to its field in TTirvel2, so a misspelt field fails to compile.
 * One table gives the controls' places and texts, further ones add what a kind of control needs,
 * and the event table ties controls to handlers. kLayout gathers them all, and Tirvel2Layout gives
 * it out.
 */
#include "Unit1Layout.h"

#include "Messages.h"

namespace {
using F = TTirvel2;

// The fonts are named objects because the rows and the form hold their addresses, and several rows
// share one.
constexpr TStoredFont kWindowFont{"MS Sans Serif", 11, clWindowText};
constexpr TStoredFont kCaptionFont{"Arial Unicode MS", 16, clNavy};
constexpr TStoredFont kResultFont{"Arial Unicode MS", 16, clRed, true};
constexpr TStoredFont kOptionFont{"Arial Unicode MS", 11, clWindowText};
constexpr TStoredFont kButtonFont{"Arial Unicode MS", 36, clNavy};

// Creation order, which is also the stacking order.
constexpr TControlRow<F> kControls[] = {
    {&F::Label1, "Label1", {6, 4, 167, 21}, kNoTabOrder, "Крепость напитка   40°", &kCaptionFont},
    {&F::Label6, "Label6", {4, 230, 114, 21}, kNoTabOrder, "Ваш вес   70 кг.", &kCaptionFont},
    {&F::Label2, "Label2", {3, 338, 143, 21}, kNoTabOrder, "Вы можете выпить:", &kCaptionFont},
    {&F::Label3, "Label3", {3, 359, 182, 21}, kNoTabOrder, messages::kNotYetKnown, &kResultFont},
    {&F::Image2, "Image2", {378, 14, 221, 197}, kNoTabOrder, nullptr, nullptr},
    {&F::Label7, "Label7", {5, 183, 154, 21}, kNoTabOrder, "Ваш возраст   20 лет", &kCaptionFont},
    {&F::Bevel2, "Bevel2", {375, 11, 220, 203}, kNoTabOrder, nullptr, nullptr},
    {&F::Bevel1, "Bevel1", {0, 0, 601, 9}, kNoTabOrder, nullptr, nullptr},
    {&F::RadioGroup1, "RadioGroup1", {177, 215, 189, 57}, 0, "Курю ли я", &kOptionFont},
    {&F::RadioGroup2, "RadioGroup2", {178, 8, 189, 57}, 1, "Желаемый эффект", &kOptionFont},
    {&F::RadioGroup3, "RadioGroup3", {8, 56, 155, 55}, 2, "Пивом запивать будем ?", &kOptionFont},
    {&F::RadioGroup4, "RadioGroup4", {177, 66, 190, 73}, 3, "Закуска", &kOptionFont},
    {&F::RadioGroup5, "RadioGroup5", {8, 118, 156, 59}, 4, "Ваш пол", &kOptionFont},
    {&F::RadioGroup6, "RadioGroup6", {177, 140, 189, 73}, 5, "Ваш уровень", &kOptionFont},
    {&F::RadioGroup7, "RadioGroup7", {6, 272, 160, 64}, 6, "Похмелье", &kOptionFont},
    {&F::RadioGroup8, "RadioGroup8", {378, 216, 215, 61}, 7, "Где будем пить", nullptr},
    {&F::Button1, "Button1", {379, 285, 214, 52}, 8, "РАСЧЕТ", &kButtonFont},
    {&F::RadioGroup9, "RadioGroup9", {177, 274, 189, 63}, 9, "За какое время", nullptr},
    {&F::TrackBar1, "TrackBar1", {4, 26, 165, 13}, 10, nullptr, nullptr},
    {&F::TrackBar2, "TrackBar2", {2, 212, 169, 13}, 11, nullptr, nullptr},
    {&F::TrackBar3, "TrackBar3", {2, 255, 170, 13}, 12, nullptr, nullptr},
    {&F::ProgressBar1, "ProgressBar1", {0, 384, 603, 11}, 13, nullptr, nullptr},
    {&F::StatusBar1, "StatusBar1", {0, 394, 602, 19}, kNoTabOrder, nullptr, &kSystemFont},
};

constexpr TLabelRow<F> kLabels[] = {
    {&F::Label1, clInactiveCaptionText},
};

// The pairs must match the handlers: TrackBar2Change writes Label7 and TrackBar3Change writes
// Label6, so the numbers do not run in parallel.
constexpr TCaptionRow<F> kCaptions[] = {
    {&F::Label1, &F::TrackBar1},
    {&F::Label7, &F::TrackBar2},
    {&F::Label6, &F::TrackBar3},
};

// Lowest, highest and starting position. The starting captions in kControls are written out by
// hand, so a new start needs a new text there too: 40 goes with "40°", 20 with "20 лет", 70 with
// "70 кг."
constexpr TTrackBarRow<F> kTrackBars[] = {
    {&F::TrackBar1, 4, 96, 40},
    {&F::TrackBar2, 15, 90, 20},
    {&F::TrackBar3, 30, 180, 70},
};

// The number is the choice selected at the start, counted from 0: RadioGroup1 starts at 2, "Ну,
// когда выпью." Button1Click passes the chosen index to doseGrams, so reordering the texts would
// change what a choice means to the calculation.
constexpr TRadioGroupRow<F> kRadioGroups[] = {
    {&F::RadioGroup1, {"Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."}, 2},
    {&F::RadioGroup2, {"Расслабиться", "Напиться", "Напиться до поросячего визга"}, 0},
    {&F::RadioGroup3, {"Будем", "Не будем"}, 0},
    {&F::RadioGroup4, {"Без закуски", "Запивать", "Холодная", "Горячая"}, 1},
    {&F::RadioGroup5, {"Мужской", "Женский"}, 0},
    {&F::RadioGroup6, {"Начинающий", "Любитель", "Проффи", "Мастер !"}, 1},
    {&F::RadioGroup7, {"Бывает", "Бывает часто", "Не бывает"}, 0},
    {&F::RadioGroup8, {"Дома", "На улице", "На природе"}, 0},
    {&F::RadioGroup9, {"За вечер", "За сутки", "Одним махом"}, 0},
};

constexpr TButtonRow<F> kButtons[] = {
    {&F::Button1, true},
};

// The range matches the loop in Button1Click, which steps from 0 to 100; change both together.
constexpr TProgressBarRow<F> kProgressBars[] = {
    {&F::ProgressBar1, 0, 100},
};

constexpr TStatusPanelRow kStatusPanels[] = {
    {100, "Tirvel2 version 2.0"},
    {50, messages::kStatusHomePage},
};

// Bevel2 starts 3 pixels left of and above Image2, at (375, 11) against (378, 14), so the two must
// be moved together.
constexpr TBevelRow<F> kBevels[] = {
    {&F::Bevel2, TBevelShape::bsFrame},
    {&F::Bevel1, TBevelShape::bsTopLine},
};

constexpr TImageRow<F> kImages[] = {
    {&F::Image2, ":/Unit1/picture.jpg", ":/Unit1/picture-2x.jpg"},
};

// The 32-px 16-colour icon is the window's own; the others are the same drawing made for their
// size, for title and task bars at other sizes and densities.
constexpr TResource kFormIcons[] = {":/Unit1/form-16.ico", ":/Unit1/form.ico",
                                    ":/Unit1/form-48.ico", ":/Unit1/form-64.ico"};

// A null parent puts N1 at the top level; the other items name N1 as theirs.
constexpr TMenuRow<F> kMenuItems[] = {
    {&F::N1, nullptr, "N1", "О программе"},
    {&F::texct1, &F::N1, "texct1", "Версия"},
    {&F::N2, &F::N1, "N2", "Благодарности"},
    {&F::N3, &F::N1, "N3", "ВАЖНО !!!"},
};

// The radio groups need no row, as their choice is read only when the button is clicked. The
// form's own key and activation handlers are set in kLayout.
constexpr TEventRow<F> kEvents[] = {
    {&F::Button1, &F::Button1Click},
    {&F::TrackBar1, &F::TrackBar1Change},
    {&F::TrackBar2, &F::TrackBar2Change},
    {&F::TrackBar3, &F::TrackBar3Change},
    {&F::texct1, &F::texct1Click},
    {&F::N2, &F::N2Click},
    {&F::N3, &F::N3Click},
};

// The picture's subject and the progress bar's purpose, for those who cannot see them.
constexpr TAccessibleRow<F> kAccessibleTexts[] = {
    {&F::Image2, "Бутылка и стакан",
     "Прозрачная стеклянная бутылка с пробкой лежит наискосок, горлышком вниз влево, над "
     "пустым граненым стаканом, на белом фоне"},
    {&F::ProgressBar1, "Ход расчета", nullptr},
};

// Button1Click changes this label twice in a run, first to the waiting text and then to the
// result.
constexpr TLiveLabelRow<F> kLiveLabels[] = {
    {&F::Label3},
};

// The client size just holds the status bar, whose bottom edge is at 394 + 19 = 413. The start-up
// yardstick in bare_window.cpp repeats this size and corner, so a change here belongs there too.
constexpr TFormLayout<F> kLayout{
    .form = {.caption = "Tirvel2",
             .left = 171,
             .top = 87,
             .clientWidth = 602,
             .clientHeight = 413,
             .color = clBtnFace,
             .font = &kWindowFont,
             .icons = kFormIcons,
             .onKeyPress = &F::FormKeyPress,
             .onActivate = &F::FormActivate},
    .controls = kControls,
    .labels = kLabels,
    .captions = kCaptions,
    .trackBars = kTrackBars,
    .radioGroups = kRadioGroups,
    .buttons = kButtons,
    .progressBars = kProgressBars,
    .statusBar = &F::StatusBar1,
    .statusPanels = kStatusPanels,
    .bevels = kBevels,
    .images = kImages,
    .menu = &F::MainMenu1,
    .menuName = "MainMenu1",
    .menuItems = kMenuItems,
    .events = kEvents,
    .accessibleTexts = kAccessibleTexts,
    .liveLabels = kLiveLabels,
};
} // namespace

// The reference stays valid for the whole run, since kLayout has static storage.
const TFormLayout<TTirvel2> &Tirvel2Layout()
{
    return kLayout;
}
