#include "UiFixture.h"

#include "controls/TButton.h"
#include "controls/TMainMenu.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <map>

// The keys that select the menu bar, F10 and Alt alone, do the same from wherever the focus is:
// the bar's one item is highlighted with no list open, the arrow keys then open it, and a second
// press leaves the bar. Nothing else about the menu is reachable by key: no item has a shortcut
// or an accelerator letter.
class MenuKeysTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void keySelectsTheBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        for (const auto &[key, name] :
             {std::pair{int(Qt::Key_F10), "F10"}, std::pair{int(Qt::Key_Alt), "Alt"}}) {
            QTest::addRow("%s, focus on an option", name) << key << QStringLiteral("RadioGroup1");
            QTest::addRow("%s, focus on a slider", name) << key << QStringLiteral("TrackBar2");
            QTest::addRow("%s, focus on the button", name) << key << QStringLiteral("Button1");
        }
    }

    void keySelectsTheBar()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        focusOn(focus);
        QMenuBar *bar = form_->MainMenu1->Bar();

        pressKey(*form_, key);
        QCOMPARE(bar->activeAction(), form_->N1->Action());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(bar->hasFocus());
        QVERIFY(itemShownSelected());

        pressKey(*form_, Qt::Key_Down);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *list = static_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(list->menuAction(), form_->N1->Action());
        QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void secondPressLeavesTheBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
    }

    void secondPressLeavesTheBar()
    {
        QFETCH(int, key);
        focusOn(QStringLiteral("TrackBar1"));
        QWidget *slider = QApplication::focusWidget();
        pressKey(*form_, key);
        QCOMPARE(form_->MainMenu1->Bar()->activeAction(), form_->N1->Action());
        pressKey(*form_, key);
        QCOMPARE(form_->MainMenu1->Bar()->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), slider);
        QVERIFY(!itemShownSelected());
    }

    // F10 with a modifier is another key (Shift+F10 asks for a context menu elsewhere).
    void modifiedF10SelectsNothing_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
    }

    void modifiedF10SelectsNothing()
    {
        QFETCH(int, modifiers);
        pressKey(*form_, Qt::Key_F10, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form_->MainMenu1->Bar()->activeAction(), nullptr);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void noItemHasAShortcutOrAccelerator()
    {
        const QList<QAction *> actions = form_->Window()->findChildren<QAction *>();
        QVERIFY(actions.size() >= 4);
        for (const QAction *action : actions) {
            QVERIFY2(action->shortcuts().isEmpty(), qPrintable(action->text()));
            QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
        }
    }

private:
    // The item is drawn in the highlight colour, so a sighted user sees what the keys act on.
    bool itemShownSelected() const
    {
        QMenuBar *bar = form_->MainMenu1->Bar();
        const QImage shown = bar->grab().toImage();
        const QRect item = bar->actionGeometry(form_->N1->Action());
        const QColor inside = shown.pixelColor(item.left() + 3, item.center().y());
        return inside.rgb() == bar->palette().color(QPalette::Highlight).rgb();
    }

    void focusOn(const QString &name)
    {
        const std::map<QString, const TControl *> controls = {
            {QStringLiteral("RadioGroup1"), form_->RadioGroup1},
            {QStringLiteral("Button1"), form_->Button1},
            {QStringLiteral("TrackBar1"), form_->TrackBar1},
            {QStringLiteral("TrackBar2"), form_->TrackBar2}};
        const TControl *control = controls.at(name);
        control->FocusTarget()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control->FocusTarget());
    }
};

TIRVEL_UI_TEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
