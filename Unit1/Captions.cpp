/*
 * Turns slider positions into the Russian text shown over them: each caption function puts its
 * label before the matching value function's text, and the age value takes its noun from YearWord.
 */
#include "Captions.h"

QString YearWord(int age)
{
    // Up to twenty the word is always the genitive plural, whatever the last digit says.
    if (age <= 20)
        return QStringLiteral("лет");
    // From 21 on the last digit decides: 21 gives "год", 43 "года" and 70 "лет". The rule fits
    // ages up to 110; the slider ends at 90.
    switch (age % 10) {
    case 1:
        return QStringLiteral("год");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("года");
    default:
        return QStringLiteral("лет");
    }
}

QString StrengthValue(int strength)
{
    return QString::number(strength) + QStringLiteral("°");
}

QString AgeValue(int age)
{
    return QString::number(age) + QStringLiteral(" ") + YearWord(age);
}

QString WeightValue(int weight)
{
    return QString::number(weight) + QStringLiteral(" кг.");
}

QString StrengthCaption(int strength)
{
    return QStringLiteral("Крепость напитка   ") + StrengthValue(strength);
}

QString AgeCaption(int age)
{
    return QStringLiteral("Ваш возраст   ") + AgeValue(age);
}

QString WeightCaption(int weight)
{
    return QStringLiteral("Ваш вес   ") + WeightValue(weight);
}
