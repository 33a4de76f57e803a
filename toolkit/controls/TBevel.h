#pragma once

#include "controls/TControl.h"

class QWidget;

enum class TBevelShape { bsFrame, bsTopLine };

// An etched decoration, lowered: a shadow line with a highlight line just below and to the
// right of it, in the system's button shadow and highlight colours. It paints only its lines and
// lets clicks through, so whatever lies under it stays visible and usable.
class TBevel : public TControl {
public:
    explicit TBevel(QWidget *parent);

    void SetShape(TBevelShape shape);
};
