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
};

TIRVEL_UI_TEST_MAIN(ButtonFocusTest)
#include "button_focus_test.moc"
