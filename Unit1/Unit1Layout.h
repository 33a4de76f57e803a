#pragma once

#include "Unit1.h"
#include "form/TFormLayout.h"

// The window's stored layout, at 96 pixels per inch.
const TFormLayout<TTirvel2> &Tirvel2Layout();
