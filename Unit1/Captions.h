#pragma once

#include <QString>

// The captions over the three sliders, for a given position.
QString StrengthCaption(int strength);
QString AgeCaption(int age);
QString WeightCaption(int weight);

// The part of each caption that shows the position, with its unit: what the slider's value reads
// as ("41°", "21 год", "71 кг.").
QString StrengthValue(int strength);
QString AgeValue(int age);
QString WeightValue(int weight);

// The word for "years" in the form that goes with the number.
QString YearWord(int age);
