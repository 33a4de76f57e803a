#pragma once

#include "TFormLayout.h"
#include "Unit1.h"

// The window's stored layout, at 96 pixels per inch.
const TFormLayout<TTirvel2> &Tirvel2Layout();
