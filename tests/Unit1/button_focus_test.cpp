#include "UiFixture.h"
#include "controls/TButton.h"
#include "controls/TRadioGroup.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {
// The pixels where two grabs of the same widget differ, as a region.
QRegion difference(const QImage &a, const QImage &b)
{
    QRegion changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed += QRect(x, y, 1, 1);
    return changed;
}

// How many pixels of a grab are in the colour the focus frame is drawn in.
int framePixels(QWidget *button)
{
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ink = button->palette().color(QPalette::WindowText).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == ink;
    return count;
}
} // namespace

// The window's default button shows where the keyboard focus is, although the style already marks
// it as the default one.
class ButtonFocusTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Tab from the control before it in the tab order draws a frame inside the button: every
    // changed pixel lies on the edge of the changed area, clear of the button's own edges, so the
    // caption and the face stay as they were. Tab on takes the frame away again.
    void tabShowsAFrameInsideTheButton()
    {
        QWidget *button = form_->Button1->Widget();
        form_->RadioGroup8->FocusTarget()->setFocus();
        QTRY_VERIFY(form_->RadioGroup8->FocusTarget()->hasFocus());
        const QImage unfocused = button->grab().toImage();

        pressKey(*form_, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        const QImage focused = button->grab().toImage();
        const QRegion changed = difference(unfocused, focused);
        QVERIFY2(!changed.isEmpty(), "the focus changes no pixel");
        const QRect frame = changed.boundingRect();
        QVERIFY2(button->rect().adjusted(2, 2, -2, -2).contains(frame),
                 qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QVERIFY(frame.width() > button->width() / 2 && frame.height() > button->height() / 2);
        QCOMPARE(changed.subtracted(frame.adjusted(1, 1, -1, -1)), changed);

        pressKey(*form_, Qt::Key_Tab);
        QTRY_VERIFY(!button->hasFocus());
        QCOMPARE(button->grab().toImage(), unfocused);
    }

    // The frame shows where the keyboard brought the focus, not where the mouse did: a click on
    // the button, or anywhere on a control, takes the frame away until the keyboard moves again.
    void frameShowsAfterTheKeyboardOnly_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("framed");
        const auto steps = [](const char *list) {
            return QString::fromLatin1(list).split(QLatin1Char(' '));
        };
        QTest::newRow("Tab onto it") << steps("tab") << true;
        QTest::newRow("Shift+Tab onto it") << steps("tab tab backtab") << true;
        QTest::newRow("clicked after Tab onto it") << steps("tab click") << false;
        QTest::newRow("clicked after Tab elsewhere") << steps("backtab click") << false;
        QTest::newRow("clicked, no key pressed yet") << steps("click") << false;
        QTest::newRow("clicked, an option clicked, Tab onto it")
            << steps("tab click option tab") << true;
        QTest::newRow("clicked, Tab away and back") << steps("click tab backtab") << true;
    }

    // The actions start from the selected option of RadioGroup8, the control before the button,
    // and end with the focus on the button.
    void frameShowsAfterTheKeyboardOnly()
    {
        QFETCH(QStringList, actions);
        QFETCH(bool, framed);
        QWidget *button = form_->Button1->Widget();
        TRadioGroup *before = form_->RadioGroup8;
        const int unframed = framePixels(button);
        before->FocusTarget()->setFocus();
        for (const QString &action : actions) {
            if (action == QLatin1String("tab"))
                pressKey(*form_, Qt::Key_Tab);
            else if (action == QLatin1String("backtab"))
                pressKey(*form_, Qt::Key_Backtab, Qt::ShiftModifier);
            else if (action == QLatin1String("click"))
                clickInWindow(*form_, button, button->rect().center());
            else if (action == QLatin1String("option"))
                clickOption(*form_, before->Button(before->ItemIndex()));
            else
                QFAIL(qPrintable(action));
        }
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(framePixels(button) > unframed, framed);
    }
};

TIRVEL_UI_TEST_MAIN(ButtonFocusTest)
#include "button_focus_test.moc"
