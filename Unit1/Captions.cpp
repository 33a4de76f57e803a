#include "Captions.h"

QString YearWord(int age)
{
    // Up to twenty the word is always the genitive plural, whatever the last digit says.
    if (age <= 20)
        return QStringLiteral("лет");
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

QString StrengthCaption(int strength)
{
    return QStringLiteral("Крепость напитка   ") + QString::number(strength) + QStringLiteral("°");
}

QString AgeCaption(int age)
{
    return QStringLiteral("Ваш возраст   ") + QString::number(age) + QStringLiteral(" ") +
           YearWord(age);
}

QString WeightCaption(int weight)
{
    return QStringLiteral("Ваш вес   ") + QString::number(weight) + QStringLiteral(" кг.");
}
