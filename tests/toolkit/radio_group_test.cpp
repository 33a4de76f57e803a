#include "ApplicationFixture.h"
#include "controls/TRadioGroup.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
struct Fixture {
    Fixture()
    {
        window.resize(300, 200);
        group = std::make_unique<TRadioGroup>(&window);
        group->SetName(QStringLiteral("Group"));
        group->SetBounds({10, 10, 190, 73});
        group->SetItems({QStringLiteral("Без закуски"), QStringLiteral("Запивать"),
                         QStringLiteral("Холодная"), QStringLiteral("Горячая")});
        group->SetItemIndex(1);
        after = new QPushButton(QStringLiteral("after"), &window);
        after->move(10, 100);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("group window not active");
    }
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(f.group->ItemIndex(), 0);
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
            QVERIFY(option.width() >= frame.width() - 20);
            QCOMPARE(option.height(), f.group->Button(0)->height());
        }
    }
};

TIRVEL_UI_TEST_MAIN(RadioGroupTest)
#include "radio_group_test.moc"
