/*
 * Builds the calculator's window from its stored layout and answers its events. A slider change
 * rewrites the caption over that slider; a click or Enter gathers the positions and choices, has
 * the dose computed, plays the progress bar and then shows the result line. The menu items show
 * fixed messages.
 */
#include "Unit1.h"

#include "Captions.h"
#include "Messages.h"
#include "Unit1Layout.h"
#include "dose.h"
#include "form/MessageBox.h"
#include "form/Sleep.h"
#include "form/TFormBuilder.h"
#include "result_line.h"

TTirvel2 *Tirvel2 = nullptr;

TTirvel2::TTirvel2()
{
    // The fields are null until they are filled from the layout, and the handlers use them
    // unchecked.
    BuildForm(*this, Tirvel2Layout());
}

void TTirvel2::FormActivate(TObject *)
{
    Button1->SetFontColor(clBlue);
}

void TTirvel2::FormKeyPress(TObject *Sender, QChar &Key)
{
    if (Key == QChar(13))
        Button1Click(Sender);
}

void TTirvel2::Button1Click(TObject *)
{
    calc::DoseInputs inputs;
    inputs.strength = TrackBar1->Position();
    inputs.age = TrackBar2->Position();
    inputs.weight = TrackBar3->Position();
    // Each index follows the order of the group's choices in kRadioGroups.
    inputs.smoking = RadioGroup1->ItemIndex();
    inputs.effect = RadioGroup2->ItemIndex();
    inputs.beer = RadioGroup3->ItemIndex();
    inputs.snack = RadioGroup4->ItemIndex();
    inputs.sex = RadioGroup5->ItemIndex();
    inputs.level = RadioGroup6->ItemIndex();
    inputs.hangover = RadioGroup7->ItemIndex();
    inputs.place = RadioGroup8->ItemIndex();
    inputs.span = RadioGroup9->ItemIndex();
    const std::int64_t grams = calc::doseGrams(inputs);

    Label3->SetCaption(QString::fromUtf8(messages::kNotYetKnown));
    // The thread is held on purpose: input made during the animation waits in the queue.
    for (int position = 0; position <= 100; ++position) {
        // 101 steps of 3 ms hold the click for about 0.3 s.
        Sleep(3);
        ProgressBar1->SetPosition(position);
    }
    // The strength read here still equals inputs.strength, since a slider move made meanwhile is
    // waiting in the queue.
    Label3->SetCaption(QString::fromStdString(calc::resultLine(grams, TrackBar1->Position())));
    ProgressBar1->SetPosition(0);
}

void TTirvel2::TrackBar1Change(TObject *)
{
    Label1->SetCaption(StrengthCaption(TrackBar1->Position()));
}

void TTirvel2::TrackBar2Change(TObject *)
{
    Label7->SetCaption(AgeCaption(TrackBar2->Position()));
}

void TTirvel2::TrackBar3Change(TObject *)
{
    Label6->SetCaption(WeightCaption(TrackBar3->Position()));
}

void TTirvel2::texct1Click(TObject *)
{
    ShowMessage(QString::fromUtf8(messages::kVersion));
}

void TTirvel2::N2Click(TObject *)
{
    ShowMessage(QString::fromUtf8(messages::kThanks));
}

void TTirvel2::N3Click(TObject *)
{
    ShowMessage(QString::fromUtf8(messages::kWarning));
}
