#include "UiFixture.h"

#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"
#include "input_space.h"

#include <QTest>

#include <algorithm>

using calc::DoseInputs;

namespace {

// Which control feeds which input, as Button1Click reads them.
template <class Control> struct Feed {
    const char *name;
    Control *TTirvel2::*control;
    int DoseInputs::*input;
};
const Feed<TTrackBar> kSliders[] = {
    {"TrackBar1, strength", &TTirvel2::TrackBar1, &DoseInputs::strength},
    {"TrackBar2, age", &TTirvel2::TrackBar2, &DoseInputs::age},
    {"TrackBar3, weight", &TTirvel2::TrackBar3, &DoseInputs::weight},
};
const Feed<TRadioGroup> kGroups[] = {
    {"RadioGroup1, smoking", &TTirvel2::RadioGroup1, &DoseInputs::smoking},
    {"RadioGroup2, effect", &TTirvel2::RadioGroup2, &DoseInputs::effect},
    {"RadioGroup3, beer", &TTirvel2::RadioGroup3, &DoseInputs::beer},
    {"RadioGroup4, snack", &TTirvel2::RadioGroup4, &DoseInputs::snack},
    {"RadioGroup5, sex", &TTirvel2::RadioGroup5, &DoseInputs::sex},
    {"RadioGroup6, level", &TTirvel2::RadioGroup6, &DoseInputs::level},
    {"RadioGroup7, hangover", &TTirvel2::RadioGroup7, &DoseInputs::hangover},
    {"RadioGroup8, place", &TTirvel2::RadioGroup8, &DoseInputs::place},
    {"RadioGroup9, span", &TTirvel2::RadioGroup9, &DoseInputs::span},
};

template <class Control, std::size_t N> void addRows(const Feed<Control> (&feeds)[N])
{
    QTest::addColumn<int>("feed");
    for (std::size_t i = 0; i < N; ++i) {
        QTest::newRow(feeds[i].name) << int(i);
    }
}

} // namespace

// The window hands doseGrams exactly what it accepts, no more and no less: each slider spans its
// input's range, and each group has one item per value of its input. The ranges are calc's own.
class InputRangesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { form_ = showTirvel2(); }
    void cleanupTestCase() { form_.reset(); }

    void sliders_data() { addRows(kSliders); }
    void sliders()
    {
        QFETCH(int, feed);
        const TTrackBar *bar = form_.get()->*kSliders[feed].control;
        const calc::InputRange &range = calc::rangeOf(kSliders[feed].input);
        QCOMPARE(bar->Min(), range.min);
        QCOMPARE(bar->Max(), range.max);
    }

    void groups_data() { addRows(kGroups); }
    void groups()
    {
        QFETCH(int, feed);
        const TRadioGroup *group = form_.get()->*kGroups[feed].control;
        const calc::InputRange &range = calc::rangeOf(kGroups[feed].input);
        // ItemIndex counts from 0, so the items must be exactly the values 0 to max.
        QCOMPARE(range.min, 0);
        QCOMPARE(group->Items().size(), range.count());
    }

    // An input added to calc needs its control here, or the window could not give it every
    // value.
    void everyInputHasOneControl()
    {
        for (const calc::InputRange &range : calc::kInputRanges) {
            const auto feeding = [&](const auto &feeds) {
                return std::count_if(std::begin(feeds), std::end(feeds),
                                     [&](const auto &f) { return f.input == range.field; });
            };
            QVERIFY2(feeding(kSliders) + feeding(kGroups) == 1, range.name);
        }
    }

private:
    std::unique_ptr<TTirvel2> form_;
};

TIRVEL_UI_TEST_MAIN(InputRangesTest)
#include "input_ranges_test.moc"
