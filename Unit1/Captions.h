#pragma once

#include <QString>

// The captions over the three sliders, for a given position.
QString StrengthCaption(int strength);
QString AgeCaption(int age);
QString WeightCaption(int weight);

// The word for "years" in the form that goes with the number.
QString YearWord(int age);
