/*
 * Drives an option group in a shown window with simulated keys and clicks, and checks the
 * selection, the keyboard focus and the layout of the options. Each test builds its own Fixture,
 * so no selection or focus carries over to the next. The arrow table hands its test an option
 * count, a starting option, a key and the option expected afterwards. The window has to be active
 * before keys are sent, because several tests find the receiver through QApplication::focusWidget,
 * which is null while no window of the program is active.
 */
#include "ApplicationFixture.h"
#include "controls/TRadioGroup.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// A group of `count` options, the second selected, with a button after it in the tab order.
struct Fixture {
    // count has to be from 2 to 4: index 1 is selected below, and there are only four captions for
    // mid to take from.
    explicit Fixture(int count = 4)
    {
        window.resize(300, 200);
        group = std::make_unique<TRadioGroup>(&window);
        group->SetName(QStringLiteral("Group"));
        group->SetBounds({10, 10, 190, 73});
        const QStringList items{QStringLiteral("Без закуски"), QStringLiteral("Запивать"),
                                QStringLiteral("Холодная"), QStringLiteral("Горячая")};
        group->SetItems(items.mid(0, count));
        group->SetItemIndex(1);
        after = new QPushButton(QStringLiteral("after"), &window);
        after->move(10, 100);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("group window not active");
    }
    // Declared before group, so it is destroyed after it and the group never outlives its parent
    // window.
    QWidget window;
    std::unique_ptr<TRadioGroup> group;
    QPushButton *after;
};
} // namespace

// An option group always has exactly one selected option, and the keyboard reaches it.
class RadioGroupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrowsMoveTheSelection()
    {
        Fixture f;
        f.group->FocusTarget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.group->ItemIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), f.group->Button(2));
        // Each key goes to whatever has the focus at that moment, so the second Up reaches index 0
        // only if the first one moved the focus along to index 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(f.group->ItemIndex(), 0);
    }

    // Up and Left go to the option before, Down and Right to the one after, round from either end
    // to the other; the focus goes with the selection.
    void arrowsMoveRoundTheGroup_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const std::pair<const char *, int> keys[] = {{"Up", Qt::Key_Up},
                                                     {"Left", Qt::Key_Left},
                                                     {"Down", Qt::Key_Down},
                                                     {"Right", Qt::Key_Right}};
        // With two options both directions lead to the other one, so only the rows for three and
        // four options tell a step back from a step forward.
        for (int count : {2, 3, 4}) {
            for (const auto &[name, key] : keys) {
                const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
                const int last = count - 1;
                // From the first of four options, Up and Left wrap to index 3, while Down and
                // Right go to index 1.
                QTest::addRow("%d options, %s from the first", count, name)
                    << count << 0 << key << (step < 0 ? last : 1);
                // From the last of four, Up and Left go to index 2, while Down and Right wrap to
                // index 0.
                QTest::addRow("%d options, %s from the last", count, name)
                    << count << last << key << (step < 0 ? last - 1 : 0);
            }
        }
    }

    void arrowsMoveRoundTheGroup()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Fixture f(count);
        f.group->SetItemIndex(from);
        f.group->FocusTarget()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.group->Button(from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(f.group->ItemIndex(), to);
        QCOMPARE(QApplication::focusWidget(), f.group->Button(to));
        // Checks the buttons themselves as well as ItemIndex, so a second button left checked
        // would show.
        for (int i = 0; i < count; ++i)
            QCOMPARE(f.group->Button(i)->isChecked(), i == to);
    }

    // Shift, Ctrl and Alt with an arrow are not the group's keys.
    void modifiedArrowsMoveNothing()
    {
        Fixture f;
        f.group->FocusTarget()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.group->Button(1));
        for (Qt::KeyboardModifier modifier :
             {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right})
                QTest::keyClick(f.group->Button(1), key, modifier);
        QCOMPARE(f.group->ItemIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), f.group->Button(1));
    }

    void clickingTheSelectedOptionKeepsIt()
    {
        Fixture f;
        QTest::mouseClick(f.group->Button(1), Qt::LeftButton);
        QCOMPARE(f.group->ItemIndex(), 1);
        QTest::mouseClick(f.group->Button(3), Qt::LeftButton);
        QCOMPARE(f.group->ItemIndex(), 3);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.group->Button(i)->isChecked(), i == 3);
    }

    // Tab enters the group on its selected option and leaves it in one step, both ways.
    void onlyTheSelectedOptionIsATabStop()
    {
        Fixture f;
        // Index 2 is neither the first nor the last option: if every option were a tab stop,
        // Backtab from the button would land on index 3, and Tab from index 2 would go there too
        // instead of leaving the group.
        f.group->SetItemIndex(2);
        f.after->setFocus();
        QTest::keyClick(f.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.group->Button(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.after);
    }

    void optionsShareTheFrame()
    {
        Fixture f;
        const QRect frame = f.group->Widget()->rect();
        for (int i = 0; i < 4; ++i) {
            const QRect option = f.group->Button(i)->geometry();
            QVERIFY(frame.contains(option));
            // Options fill the width but for a margin of 20 in total: in a frame 190 wide each is
            // at least 170.
            QVERIFY(option.width() >= frame.width() - 20);
            QCOMPARE(option.height(), f.group->Button(0)->height());
        }
    }
};

TIRVEL_UI_TEST_MAIN(RadioGroupTest)
#include "radio_group_test.moc"
