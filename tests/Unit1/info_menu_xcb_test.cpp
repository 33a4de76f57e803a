#include "UiFixture.h"
#include "WindowSystem.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TMainMenu.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"
#include "form/MessageDialog.h"

#include <QAbstractNativeEventFilter>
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
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// What only a real window system shows about the information boxes: which window is active and
// where the focus is after a box, whether the key that closed it reaches the window, the box's
// place on the screen with its frame, and the name the window manager shows. Input is made with
// xdotool, so it travels the way a user's does: X server, window manager, focus, Qt. Nothing is
// waited for by the clock: each step waits for the event it needs, with a generous timeout.
//
// Run under tests/support/with-xvfb, with a window manager or without one; elsewhere it skips.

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

bool windowManagerRuns()
{
    static const bool runs =
        run(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QLatin1String("window id"));
    return runs;
}

// The window without its frame, where the X server has it.
QRect clientRect(WId window)
{
    const QString info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const auto field = [&](const char *label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

// The window with its frame, from the X server and the window manager, not from Qt's own idea;
// null while a window manager runs that has not framed it yet. Without a window manager there is
// no frame.
QRect outerFrame(WId window)
{
    const QRect client = clientRect(window);
    if (!windowManagerRuns())
        return client;
    static const QRegularExpression numbers(QStringLiteral("(\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch extents = numbers.match(xProperty(window, "_NET_FRAME_EXTENTS"));
    if (!extents.hasMatch())
        return {};
    return client.adjusted(-extents.captured(1).toInt(), -extents.captured(3).toInt(),
                           extents.captured(2).toInt(), extents.captured(4).toInt());
}

xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t internAtom(const char *name)
{
    xcb_connection_t *xcb = connection();
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Notes when this program has handled a change of one property of one window.
class PropertyNotice : public QAbstractNativeEventFilter {
public:
    PropertyNotice(WId window, xcb_atom_t property)
        : window_(xcb_window_t(window))
        , property_(property)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyNotice() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool seen() const { return seen_; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_property_notify_event_t *>(message);
        seen_ = seen_ || (type == "xcb_generic_event_t" &&
                          (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                          event->window == window_ && event->atom == property_);
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t property_;
    bool seen_ = false;
};

// Returns once this program has handled every event the X server had sent it before the call:
// a property change of its own comes back after them. Input that xdotool made has all been sent
// by the time xdotool exits, unless the window manager holds it (see DeliveredClicks).
void handleEverythingSent(WId window)
{
    static const xcb_atom_t marker = internAtom("_TIRVEL_TEST_MARKER");
    const PropertyNotice notice(window, marker);
    const uint32_t value = 0;
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window), marker,
                        XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(connection());
    QTRY_VERIFY_WITH_TIMEOUT(notice.seen(), 10000);
}

// Counts the mouse button releases the X server has delivered to this program, whatever Qt then
// does with them (a window that a modal box blocks drops them). A click on a window goes through
// the window manager first, which focuses the window and only then lets the click on, so the
// click is waited for here rather than by a round trip. Once a release is counted, Qt has
// handled its press and the release itself.
class DeliveredClicks : public QAbstractNativeEventFilter {
public:
    DeliveredClicks()
    {
        xcb_connection_t *xcb = connection();
        static const char name[] = "XInputExtension";
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(xcb, xcb_query_extension(xcb, sizeof name - 1, name),
                                      nullptr),
            &std::free);
        inputOpcode_ = reply && reply->present ? reply->major_opcode : 0;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DeliveredClicks() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    int count() const { return releases_; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Qt takes the mouse through XInput 2, whose button release event is number 5.
        constexpr uint16_t kInputButtonRelease = 5;
        const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_BUTTON_RELEASE ||
            ((event->response_type & 0x7f) == XCB_GE_GENERIC && inputOpcode_ &&
             generic->extension == inputOpcode_ && generic->event_type == kInputButtonRelease))
            ++releases_;
        return false;
    }

private:
    uint8_t inputOpcode_ = 0;
    int releases_ = 0;
};

// What the box showed and did while it was open, gathered by the watchdog's handler so that a
// failing check never leaves the box open.
struct BoxView {
    bool seen = false;
    bool active = false;
    bool framed = false;
    bool centred = false;
    QString name;
    QRect frame;
    QRect screen;
    int runsWhileOpen = -1;
    bool activeAfterClickOnWindow = false;
    bool closed = false;
    bool closingInputHandled = false;
};

// Twice the distance from the frame's centre to the screen's: a box whose size and the screen's
// differ by an odd number can do no better than 1.
QPoint doubleOffCentre(const QRect &frame, const QRect &screen)
{
    const auto doubledCentre = [](const QRect &r) {
        return r.topLeft() * 2 + QPoint(r.width(), r.height());
    };
    return doubledCentre(frame) - doubledCentre(screen);
}

bool isCentred(const QRect &frame, const QRect &screen)
{
    const QPoint off = doubleOffCentre(frame, screen);
    return !frame.isNull() && std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
}

// Waits for the box to be active, framed (where a window manager runs) and centred, and notes
// what the window system shows of it. A box that never gets centred is measured where it stays.
void measure(QDialog *box, BoxView &view)
{
    view.seen = true;
    view.screen = box->screen()->geometry();
    view.active = QTest::qWaitFor([&] { return box->isActiveWindow(); }, 10000);
    view.framed = QTest::qWaitFor([&] { return !outerFrame(box->winId()).isNull(); }, 10000);
    view.centred =
        QTest::qWaitFor([&] { return isCentred(outerFrame(box->winId()), view.screen); }, 10000);
    view.name = netWmName(box->winId());
    view.frame = outerFrame(box->winId());
}

QString describe(const BoxView &view)
{
    const QPoint off = doubleOffCentre(view.frame, view.screen);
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
            skipTest(QStringLiteral("needs an X server: run under tests/support/with-xvfb"));
        requireTools(
            {QStringLiteral("xdotool"), QStringLiteral("xprop"), QStringLiteral("xwininfo")});
    }

    // The application title captions the boxes only; the window keeps its own name.
    void windowNameIsItsOwnCaption()
    {
        QCOMPARE(netWmName(form_->Window()->winId()), QStringLiteral("Tirvel2"));
    }

    void boxOverTheWindow_data()
    {
        if (!windowManagerRuns())
            QSKIP("activation and Alt+F4 need a window manager");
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

    // Modal over the window, centred with its frame, titled with the application title; closed,
    // it gives the window back its focus and keeps the closing key to itself.
    void boxOverTheWindow()
    {
        QFETCH(Item, item);
        QFETCH(QString, focus);
        QFETCH(QString, close);
        QWidget *target = focusTarget(focus);
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const CalculationCounter counter(*form_);
        const DeliveredClicks clicks;

        BoxView view;
        watchdog_->expect([&](QDialog *box) {
            measure(box, view);
            const int before = clicks.count();
            clickAt(globalCentre(form_->Button1->Widget()));
            pressKeys(QStringLiteral("a")); // whatever the click did to the focus, and then a key
            QTRY_VERIFY_WITH_TIMEOUT(clicks.count() > before, 10000);
            handleEverythingSent(box->winId());
            view.runsWhileOpen = counter.runs();
            view.activeAfterClickOnWindow =
                QTest::qWaitFor([&] { return box->isActiveWindow(); }, 10000);
            const int beforeClose = clicks.count();
            if (close == QLatin1String("click"))
                clickAt(globalCentre(box->findChild<QPushButton *>()));
            else
                pressKeys(close);
            view.closed = QTest::qWaitFor([&] { return !box->isVisible(); }, 10000);
            view.closingInputHandled =
                close != QLatin1String("click") ||
                QTest::qWaitFor([&] { return clicks.count() > beforeClose; }, 10000);
            if (!view.closed)
                box->reject();
        });
        choose(item);
        QTRY_VERIFY_WITH_TIMEOUT(view.seen && !QApplication::activeModalWidget(), 20000);

        QVERIFY(view.active);
        QVERIFY(view.framed);
        QVERIFY2(view.centred, qPrintable(describe(view)));
        QCOMPARE(view.name, Application->Title());
        QVERIFY2(view.name != form_->Caption(), qPrintable(view.name));
        QCOMPARE(view.runsWhileOpen, 0);
        QVERIFY(view.activeAfterClickOnWindow);
        QVERIFY(view.closed);
        QVERIFY(view.closingInputHandled);

        // The window is active again with the focus where it was, and the closing key stayed
        // with the box; the next Return runs the calculation once.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form_->Window(), 10000);
        handleEverythingSent(form_->Window()->winId());
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(counter.runs(), 0);
        pressKeys(QStringLiteral("Return"));
        handleEverythingSent(form_->Window()->winId());
        QCOMPARE(counter.runs(), 1);
    }

    void boxesAreCentred_data()
    {
        QTest::addColumn<bool>("overTheWindow");
        QTest::newRow("over the window") << true;
        // The error box's case when no window of the program is active: there is no window to
        // learn the frame from.
        QTest::newRow("without a window") << false;
    }

    // Centred with its frame once the window manager has framed it, however late that is; and
    // centred too where no window manager runs and no frame ever comes.
    void boxesAreCentred()
    {
        QFETCH(bool, overTheWindow);
        BoxView view;
        watchdog_->expect([&](QDialog *box) {
            measure(box, view);
            box->reject();
        });
        if (overTheWindow) {
            choose(Item::Thanks);
            QTRY_VERIFY_WITH_TIMEOUT(view.seen && !QApplication::activeModalWidget(), 20000);
        } else {
            MessageDialog box(Application->Title(), QStringLiteral("Ошибка"), TMessageIcon::Error,
                              nullptr);
            box.exec();
        }
        QVERIFY(view.seen && view.framed);
        QVERIFY2(view.centred, qPrintable(describe(view)));
        QCOMPARE(view.name, Application->Title());
    }

    // A box the user has moved stays there, even when the window manager reports its frame again
    // (as it does when the theme changes).
    void movedBoxStaysWhereItIsPut()
    {
        if (!windowManagerRuns())
            QSKIP("a move goes through the window manager");
        bool stayed = false;
        QString where;
        watchdog_->expect([&](QDialog *box) {
            BoxView view;
            measure(box, view);
            const QString id = QString::number(box->winId());
            const QPoint placed = clientRect(box->winId()).topLeft();
            run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"),
                                            id, QStringLiteral("40"), QStringLiteral("50")});
            const QPoint moved = clientRect(box->winId()).topLeft();
            QTRY_COMPARE_WITH_TIMEOUT(box->geometry().topLeft(), moved, 10000); // Qt has seen it
            const PropertyNotice notice(box->winId(), internAtom("_NET_FRAME_EXTENTS"));
            const QString extents = xProperty(box->winId(), "_NET_FRAME_EXTENTS").section(u'=', 1);
            run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), id, QStringLiteral("-f"),
                 QStringLiteral("_NET_FRAME_EXTENTS"), QStringLiteral("32cccc"),
                 QStringLiteral("-set"), QStringLiteral("_NET_FRAME_EXTENTS"), extents.trimmed()});
            QTRY_VERIFY_WITH_TIMEOUT(notice.seen(), 10000);
            // Where the box has asked to be, whether or not the window manager has moved it yet.
            const QPoint asked = box->windowHandle()->geometry().topLeft();
            stayed = view.centred && moved != placed && asked == moved;
            where = QStringLiteral("moved from %1,%2 to %3,%4, asks for %5,%6")
                        .arg(placed.x())
                        .arg(placed.y())
                        .arg(moved.x())
                        .arg(moved.y())
                        .arg(asked.x())
                        .arg(asked.y());
            box->reject();
        });
        MessageDialog box(Application->Title(), QStringLiteral("Ошибка"), TMessageIcon::Error,
                          form_->Window());
        box.exec();
        QVERIFY2(stayed, qPrintable(where));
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
