/*
 * Wraps a horizontal QSlider and reports only the user's movements through OnChange. The slider
 * itself holds the range and position, so the getters read them straight from it and nothing has
 * to be kept in step. Both setters silence its signals while they write.
 */
#include "controls/TTrackBar.h"

#include "base/CallEvent.h"
#include "controls/FocusCue.h"
#include "controls/OuterFocusFrame.h"
#include "controls/TrackBarStyle.h"

#include <QSignalBlocker>
#include <QSlider>

TTrackBar::TTrackBar(QWidget *parent)
    : TControl(new QSlider(Qt::Horizontal, parent))
{
    slider()->setStyle(TrackBarStyle::instance());
    slider()->setTickPosition(QSlider::TicksBelow);
    slider()->setTickInterval(1);
    slider()->setSingleStep(1);
    slider()->setPageStep(2);
    slider()->setFocusPolicy(Qt::StrongFocus);
    FollowFocusCues(slider());
    new OuterFocusFrame(slider(), TrackBarStyle::instance()); // a child of the slider's parent
    // Code changes the value only under a signal blocker, so every valueChanged that arrives here
    // is the user's.
    QObject::connect(slider(), &QSlider::valueChanged, slider(),
                     [this] { CallEvent(OnChange, this); });
}

QSlider *TTrackBar::slider() const
{
    return static_cast<QSlider *>(widget_);
}

int TTrackBar::Min() const
{
    return slider()->minimum();
}

int TTrackBar::Max() const
{
    return slider()->maximum();
}

void TTrackBar::SetRange(int min, int max)
{
    // A narrower range can move the value too: at position 8, SetRange(0, 5) brings it to 5, which
    // would otherwise reach OnChange.
    const QSignalBlocker blocker(slider());
    slider()->setRange(min, max);
}

int TTrackBar::Position() const
{
    return slider()->value();
}

void TTrackBar::SetPosition(int position)
{
    const QSignalBlocker blocker(slider());
    slider()->setValue(position);
}
