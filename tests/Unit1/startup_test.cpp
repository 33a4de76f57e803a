#include "UiFixture.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

// The window as the user first sees it: every input at its stored value and no handler run.
class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { watchdog_ = std::make_unique<ModalWatchdog>(); }
    void cleanup() { QCOMPARE(watchdog_->takeUnexpected(), QStringList()); }

    void inputsAtStoredValues()
    {
        const auto form = showTirvel2();
        QCOMPARE(form->TrackBar1->Position(), 40);
        QCOMPARE(form->TrackBar2->Position(), 20);
        QCOMPARE(form->TrackBar3->Position(), 70);
        const auto groups = optionGroups(*form);
        const int selected[] = {2, 0, 0, 1, 0, 1, 0, 0, 0};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(groups[i]->ItemIndex(), selected[i]);
    }

    void outputsShowStoredTexts()
    {
        const auto form = showTirvel2();
        QCOMPARE(form->Label1->Caption(), QStringLiteral("Крепость напитка   40°"));
        QCOMPARE(form->Label7->Caption(), QStringLiteral("Ваш возраст   20 лет"));
        QCOMPARE(form->Label6->Caption(), QStringLiteral("Ваш вес   70 кг."));
        QCOMPARE(form->Label3->Caption(), QStringLiteral("ПОКА НЕ ИЗВЕСТНО"));
        QCOMPARE(form->ProgressBar1->Position(), 0);
    }

    // Building binds the handlers last, so setting the stored positions raised nothing: a slider
    // handler would have rewritten a caption, and the activation handler would have turned the
    // button blue before the window was ever shown.
    void noHandlerRunsWhileBuilding()
    {
        TTirvel2 form;
        QCOMPARE(form.Button1->FontColor(), clNavy);
        QVERIFY(form.TrackBar1->OnChange);
        QVERIFY(form.Button1->OnClick);
        QCOMPARE(form.Label1->Caption(), QStringLiteral("Крепость напитка   40°"));
    }

    void activationTurnsButtonBlue()
    {
        const auto form = showTirvel2();
        QCOMPARE(form->Button1->FontColor(), clBlue);
        const QPalette palette = form->Button1->Widget()->palette();
        QCOMPARE(palette.color(QPalette::ButtonText), QColor(0, 0, 255));
    }

    void firstFocusOnSelectedSmokingOption()
    {
        const auto form = showTirvel2();
        QCOMPARE(QApplication::focusWidget(), form->RadioGroup1->Button(2));
        QCOMPARE(form->RadioGroup1->Button(2)->text(), QStringLiteral("Ну, когда выпью."));
    }

private:
    std::unique_ptr<ModalWatchdog> watchdog_;
};

TIRVEL_UI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
