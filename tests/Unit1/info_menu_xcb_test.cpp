#include "UiFixture.h"

#include "MessageDialog.h"
#include "TButton.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TRadioGroup.h"
#include "TTrackBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

// What only a real window system shows about the information boxes: which window is active and
// where the focus is after a box, whether the key that closed it reaches the window, the box's
// place on the screen with its frame, and the name the window manager shows. Input is made with
// xdotool, so it travels the way a user's does: X server, window manager, focus, Qt.
//
// Run under tests/support/with-xvfb; elsewhere it skips.

namespace {
enum class Item { Version, Thanks, Warning };

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void xdotool(const QStringList &arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

void clickAt(QPoint global)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void pressKeys(const QString &keys)
{
    xdotool({QStringLiteral("key"), keys});
}

QString xProperty(WId window, const char *name)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                         QStringLiteral("-notype"), QString::fromLatin1(name)});
}

// The window's name as the window manager shows it in the caption.
QString netWmName(WId window)
{
    static const QRegularExpression quoted(QStringLiteral("= \"(.*)\"\\s*$"));
    return quoted.match(xProperty(window, "_NET_WM_NAME")).captured(1);
}

// The window with its frame, from the X server and the window manager, not from Qt's own idea.
QRect outerFrame(WId window)
{
    const QString info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const auto field = [&](const char *label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                       field("Width"), field("Height"));
    static const QRegularExpression numbers(QStringLiteral("(\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch extents = numbers.match(xProperty(window, "_NET_FRAME_EXTENTS"));
    if (!extents.hasMatch())
        return {};
    return client.adjusted(-extents.captured(1).toInt(), -extents.captured(3).toInt(),
                           extents.captured(2).toInt(), extents.captured(4).toInt());
}

// What the box showed and did while it was open, gathered by the watchdog's handler so that a
// failing check never leaves the box open.
struct BoxView {
    bool seen = false;
    bool active = false;
    bool framed = false;
    QString name;
    QRect frame;
    QRect screen;
    int runsWhileOpen = -1;
    bool activeAfterClickOnWindow = false;
    bool closed = false;
};
// Waits for the box to settle (active, framed by the window manager, its one correction of
// place made) and notes what the window system shows of it.
void measure(QDialog *box, BoxView &view)
{
    view.seen = true;
    view.active = QTest::qWaitFor([&] { return box->isActiveWindow(); }, 5000);
    view.framed = QTest::qWaitFor([&] { return !outerFrame(box->winId()).isNull(); }, 2000);
    QTest::qWait(100);
    view.name = netWmName(box->winId());
    view.frame = outerFrame(box->winId());
    view.screen = box->screen()->geometry();
}

// Twice the distance from the frame's centre to the screen's: a box whose size and the screen's
// differ by an odd number can do no better than 1.
QPoint doubleOffCentre(const BoxView &view)
{
    const auto doubledCentre = [](const QRect &r) {
        return r.topLeft() * 2 + QPoint(r.width(), r.height());
    };
    return doubledCentre(view.frame) - doubledCentre(view.screen);
}

QString describe(const BoxView &view)
{
    const QPoint off = doubleOffCentre(view);
    return QStringLiteral("frame %1,%2 %3x%4 is %5,%6 half pixels off centre")
        .arg(view.frame.x())
        .arg(view.frame.y())
        .arg(view.frame.width())
        .arg(view.frame.height())
        .arg(off.x())
        .arg(off.y());
}

QPoint globalCentre(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

Q_DECLARE_METATYPE(Item)

class InfoMenuXcbTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server: run under tests/support/with-xvfb");
        for (const char *tool : {"xdotool", "xprop", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    }

    // The application title captions the boxes only; the window keeps its own name.
    void windowNameIsItsOwnCaption()
    {
        QCOMPARE(netWmName(form_->Window()->winId()), QStringLiteral("Tirvel2"));
    }

    void boxOverTheWindow_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("close");
        QTest::newRow("Версия, focus on the age slider, Return") << Item::Version << "TrackBar2"
                                                                 << "Return";
        QTest::newRow("Благодарности, focus on an option, Escape") << Item::Thanks << "RadioGroup4"
                                                                   << "Escape";
        QTest::newRow("ВАЖНО, focus on the button, Space") << Item::Warning << "Button1"
                                                           << "space";
        QTest::newRow("Версия, focus on the strength slider, click on OK")
            << Item::Version << "TrackBar1"
            << "click";
        QTest::newRow("Благодарности, focus on an option, close box (Alt+F4)")
            << Item::Thanks << "RadioGroup6"
            << "alt+F4";
        QTest::newRow("ВАЖНО, focus on the first option, keypad Enter")
            << Item::Warning << "RadioGroup1"
            << "KP_Enter";
    }

    void boxOverTheWindow()
    {
        QFETCH(Item, item);
        QFETCH(QString, focus);
        QFETCH(QString, close);
        QWidget *target = focusTarget(focus);
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const CalculationCounter counter(*form_);

        BoxView view;
        watchdog_->expect([&](QDialog *box) {
            measure(box, view);
            clickAt(globalCentre(form_->Button1->Widget()));
            pressKeys(QStringLiteral("a")); // whatever the click did to the focus, and then a key
            QTest::qWait(200);
            view.runsWhileOpen = counter.runs();
            view.activeAfterClickOnWindow =
                QTest::qWaitFor([&] { return box->isActiveWindow(); }, 2000);
            if (close == QLatin1String("click"))
                clickAt(globalCentre(box->findChild<QPushButton *>()));
            else
                pressKeys(close);
            view.closed = QTest::qWaitFor([&] { return !box->isVisible(); }, 3000);
            if (!view.closed)
                box->reject();
        });
        choose(item);
        QTRY_VERIFY_WITH_TIMEOUT(view.seen && !QApplication::activeModalWidget(), 10000);

        QVERIFY(view.active);
        QVERIFY(view.framed);
        QCOMPARE(view.name, Application->Title());
        QVERIFY2(view.name != form_->Caption(), qPrintable(view.name));
        const QPoint off = doubleOffCentre(view);
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1, qPrintable(describe(view)));
        QCOMPARE(view.runsWhileOpen, 0);
        QVERIFY(view.activeAfterClickOnWindow);
        QVERIFY(view.closed);

        // The window is active again with the focus where it was, and the closing key stayed
        // with the box.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form_->Window(), 5000);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::qWait(200);
        QCOMPARE(counter.runs(), 0);
        pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(counter.runs(), 1, 5000);
        QTest::qWait(100);
        QCOMPARE(counter.runs(), 1);
    }

    // With no window to learn the frame from, the box is first placed as if it had none, and
    // corrected once the window manager has framed it. This is the error box's case when no
    // window of the program is active.
    void boxWithoutAWindowIsCentredToo()
    {
        BoxView view;
        watchdog_->expect([&](QDialog *box) {
            measure(box, view);
            box->reject();
        });
        MessageDialog box(Application->Title(), QStringLiteral("Ошибка"), TMessageIcon::Error,
                          nullptr);
        box.exec();
        QVERIFY(view.seen && view.framed);
        const QPoint off = doubleOffCentre(view);
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1, qPrintable(describe(view)));
        QCOMPARE(view.name, Application->Title());
    }

private:
    QWidget *focusTarget(const QString &name) const
    {
        if (name == QLatin1String("Button1"))
            return form_->Button1->Widget();
        QWidget *control = form_->Client()->findChild<QWidget *>(name);
        if (auto *group = qobject_cast<QWidget *>(control); group && name.startsWith(u'R')) {
            // The selected option, where Tab would put the focus.
            for (QRadioButton *option : group->findChildren<QRadioButton *>())
                if (option->isChecked())
                    return option;
        }
        return control;
    }

    void choose(Item item)
    {
        QMenuBar *bar = form_->Window()->menuBar();
        const QRect title = bar->actionGeometry(form_->N1->Action());
        clickAt(bar->mapToGlobal(title.center()));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = static_cast<QMenu *>(QApplication::activePopupWidget());
        TMenuItem *items[] = {form_->texct1, form_->N2, form_->N3};
        const QRect entry = menu->actionGeometry(items[int(item)]->Action());
        QTRY_VERIFY(menu->isVisible() && !entry.isEmpty());
        clickAt(menu->mapToGlobal(entry.center()));
    }
};

TIRVEL_UI_TEST_MAIN(InfoMenuXcbTest)
#include "info_menu_xcb_test.moc"
