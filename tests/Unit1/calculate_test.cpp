#include "UiFixture.h"

#include "TButton.h"
#include "TLabel.h"
#include "TProgressBar.h"
#include "TRadioGroup.h"
#include "TTrackBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

namespace {
struct Inputs {
    int strength, age, weight;
    std::array<int, 9> groups; // ItemIndex of RadioGroup1 .. RadioGroup9
};

void setInputs(TTirvel2 &form, const Inputs &in)
{
    form.TrackBar1->SetPosition(in.strength);
    form.TrackBar2->SetPosition(in.age);
    form.TrackBar3->SetPosition(in.weight);
    TRadioGroup *groups[] = {form.RadioGroup1, form.RadioGroup2, form.RadioGroup3,
                             form.RadioGroup4, form.RadioGroup5, form.RadioGroup6,
                             form.RadioGroup7, form.RadioGroup8, form.RadioGroup9};
    for (int i = 0; i < 9; ++i)
        groups[i]->SetItemIndex(in.groups[i]);
}

QString captionsOf(const TTirvel2 &form)
{
    return form.Label1->Caption() + u'|' + form.Label7->Caption() + u'|' + form.Label6->Caption();
}
} // namespace

Q_DECLARE_METATYPE(Inputs)

// The calculate button: reads every input, animates the bar, writes the result line.
class CalculateTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void defaultsGiveTheirLineEveryTime()
    {
        for (int run = 0; run < 2; ++run) {
            pressKey(*form_, Qt::Key_Return);
            QCOMPARE(form_->Label3->Caption(),
                     QStringLiteral("193 граммов при крепкости напитка 40°"));
            QCOMPARE(form_->ProgressBar1->Position(), 0);
        }
    }

    void readsEveryInput_data()
    {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QString>("line");
        QTest::newRow("smallest result") << Inputs{96, 15, 30, {2, 0, 0, 0, 1, 0, 1, 1, 2}}
                                         << QStringLiteral("24 граммов при крепкости напитка 96°");
        QTest::newRow("largest result") << Inputs{4, 18, 180, {1, 2, 1, 3, 0, 3, 2, 2, 1}}
                                        << QStringLiteral("17264 граммов при крепкости напитка 4°");
        QTest::newRow("weakest drink, defaults otherwise")
            << Inputs{4, 20, 70, {2, 0, 0, 1, 0, 1, 0, 0, 0}}
            << QStringLiteral("1601 граммов при крепкости напитка 4°");
        QTest::newRow("one go halves the evening")
            << Inputs{40, 20, 70, {2, 0, 0, 1, 0, 1, 0, 0, 2}}
            << QStringLiteral("97 граммов при крепкости напитка 40°");
        QTest::newRow("age 60 drops below 59")
            << Inputs{40, 60, 70, {2, 0, 0, 1, 0, 1, 0, 0, 0}}
            << QStringLiteral("199 граммов при крепкости напитка 40°");
    }

    void readsEveryInput()
    {
        QFETCH(Inputs, inputs);
        QFETCH(QString, line);
        setInputs(*form_, inputs);
        form_->Button1->Click();
        QCOMPARE(form_->Label3->Caption(), line);
        // The label grows with its text from its fixed corner.
        QWidget *label = form_->Label3->Widget();
        QCOMPARE(label->pos(), QPoint(3, 359));
        QCOMPARE(label->size(), label->sizeHint());
    }

    // During the run the label says the result is not known yet and the bar climbs 0..100 once,
    // a step at a time; afterwards the bar is back at 0.
    void animatesTheBarOnce()
    {
        auto *bar = static_cast<QProgressBar *>(form_->ProgressBar1->Widget());
        QList<int> positions;
        QString interim;
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
            positions << value;
            if (value == 50)
                interim = form_->Label3->Caption();
        });
        form_->Button1->Click();
        QList<int> expected;
        for (int p = 1; p <= 100; ++p) // setting 0 on a bar at 0 changes nothing
            expected << p;
        expected << 0;
        QCOMPARE(positions, expected);
        QCOMPARE(interim, QStringLiteral("ПОКА НЕ ИЗВЕСТНО"));
    }

    void changesNothingButItsOutputs()
    {
        setInputs(*form_, {55, 33, 111, {0, 1, 1, 2, 1, 2, 1, 2, 1}});
        const QString captions = captionsOf(*form_);
        form_->Button1->Click();
        QCOMPARE(form_->TrackBar1->Position(), 55);
        QCOMPARE(form_->TrackBar2->Position(), 33);
        QCOMPARE(form_->TrackBar3->Position(), 111);
        QCOMPARE(form_->RadioGroup9->ItemIndex(), 1);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 0);
        QCOMPARE(captionsOf(*form_), captions);
    }

    // The run holds the thread: an Enter that arrives meanwhile is handled after it has ended,
    // as a second, separate run.
    void enterDuringARunWaitsItsTurn()
    {
        auto *bar = static_cast<QProgressBar *>(form_->ProgressBar1->Widget());
        int depth = 0, deepest = 0, runs = 0;
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
            if (value == 1) {
                deepest = std::max(deepest, ++depth);
                if (++runs == 1)
                    QCoreApplication::postEvent(
                        form_->Window()->windowHandle(),
                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            } else if (value == 0) {
                --depth;
            }
        });
        form_->Button1->Click();
        QCOMPARE(runs, 1);
        QTRY_COMPARE(runs, 2);
        QCOMPARE(deepest, 1);
    }
};

TIRVEL_UI_TEST_MAIN(CalculateTest)
#include "calculate_test.moc"
