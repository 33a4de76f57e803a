#include "UiFixture.h"
#include "controls/TButton.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"
#include "platform/FinalFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>

namespace {
QString describe(const QWidget *widget)
{
    if (const auto *option = qobject_cast<const QRadioButton *>(widget))
        return QStringLiteral("option \"%1\"").arg(option->text());
    return widget ? widget->objectName() : QStringLiteral("nothing");
}
} // namespace

// The window's option groups from the keyboard, with keys sent as the window system sends them.
class GroupKeysTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Tab from the control before a group, and Shift+Tab from the one after it, land on the
    // group's selected option, whichever it is, the first time the focus enters the group: only
    // the selected option is a tab stop, so the others are passed over.
    void tabLandsOnTheSelectedOption_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("selected");
        for (int group = 0; group < int(kOptionCounts.size()); ++group)
            for (int selected = 0; selected < kOptionCounts[group]; ++selected)
                QTest::addRow("RadioGroup%d, option %d selected", group + 1, selected)
                    << group << selected;
    }

    void tabLandsOnTheSelectedOption()
    {
        QFETCH(int, group);
        QFETCH(int, selected);
        for (int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
            // A fresh window each way, so the group has never had the focus.
            if (key == Qt::Key_Backtab)
                rebuildWindow();
            const std::vector<TControl *> order = tabOrder(*form_);
            const auto at = std::find(order.begin(), order.end(), optionGroups(*form_)[group]);
            QVERIFY(at != order.end());
            const std::size_t index = std::size_t(at - order.begin());
            const std::size_t from = key == Qt::Key_Tab ? (index + order.size() - 1) % order.size()
                                                        : (index + 1) % order.size();
            TRadioGroup *options = optionGroups(*form_)[group];
            QCOMPARE(int(options->Items().size()), kOptionCounts[group]);
            options->SetItemIndex(selected);
            order[from]->FocusTarget()->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), order[from]->FocusTarget());

            pressKey(*form_, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY2(QApplication::focusWidget() == options->Button(selected),
                     qPrintable(QStringLiteral("%1 from %2 landed on %3")
                                    .arg(key == Qt::Key_Tab ? "Tab" : "Shift+Tab")
                                    .arg(describe(order[from]->FocusTarget()))
                                    .arg(describe(QApplication::focusWidget()))));
        }
    }

    // The arrows reach the option through the window and move round the group, Left and Up back,
    // Right and Down on.
    void arrowsMoveRoundAGroupOfTheWindow()
    {
        TRadioGroup *time = form_->RadioGroup9;
        QCOMPARE(time->ItemIndex(), 0);
        time->FocusTarget()->setFocus();
        const std::pair<int, int> steps[] = {{Qt::Key_Left, 2}, {Qt::Key_Right, 0},
                                             {Qt::Key_Up, 2},   {Qt::Key_Up, 1},
                                             {Qt::Key_Down, 2}, {Qt::Key_Down, 0}};
        for (const auto &[key, selected] : steps) {
            pressKey(*form_, key);
            QCOMPARE(time->ItemIndex(), selected);
            QCOMPARE(QApplication::focusWidget(), time->Button(selected));
        }
    }

private:
    void rebuildWindow()
    {
        AwaitFramesDone(form_->Window());
        form_.reset();
        form_ = showTirvel2();
    }
};

TIRVEL_UI_TEST_MAIN(GroupKeysTest)
#include "group_keys_test.moc"
