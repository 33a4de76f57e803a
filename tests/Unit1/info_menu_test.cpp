#include "UiFixture.h"

#include "FaceRun.h"
#include "ShownText.h"
#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TMainMenu.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TStatusBar.h"
#include "controls/TTrackBar.h"
#include "form/MessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
enum class Item { Version, Thanks, Warning };

// How a user can close a box.
enum class Close { Return, KeypadEnter, Escape, Space, ClickOk, CloseBox };

TMenuItem *menuItemOf(const TTirvel2 &form, Item item)
{
    TMenuItem *items[] = {form.texct1, form.N2, form.N3};
    return items[int(item)];
}

// What a box showed while it was open, gathered by the watchdog's handler so that a failing
// check can never leave the box open.
struct BoxView {
    bool seen = false;
    QString title;
    QString text;
    Qt::WindowModality modality = Qt::NonModal;
    bool hasPicture = false;
    QStringList buttons;
    bool okHasFocus = false;
    int okOffCentre = 0;
    bool fixedSize = false;
    Qt::WindowFlags flags;
    QPoint frameOffCentre; // in half pixels
    QFont textFont;
    QRect textRect;
    QRect okRect;
    int runsWhileOpen = 0;
    bool menuOpenedWhileOpen = false;
    bool closed = false;
};

BoxView look(QDialog *box)
{
    BoxView view;
    view.seen = true;
    auto *dialog = dynamic_cast<MessageDialog *>(box);
    if (!dialog)
        return view;
    view.title = box->windowTitle();
    view.text = dialog->Text();
    view.modality = box->windowModality();
    for (const QLabel *label : box->findChildren<QLabel *>())
        view.hasPicture = view.hasPicture || !label->pixmap().isNull();
    for (const QPushButton *button : box->findChildren<QPushButton *>())
        view.buttons << button->text();
    view.okHasFocus = box->focusWidget() == dialog->OkButton();
    view.okRect = dialog->OkButton()->geometry();
    view.okOffCentre = view.okRect.left() + view.okRect.width() / 2 - box->width() / 2;
    view.fixedSize = box->minimumSize() == box->maximumSize() && box->minimumSize() == box->size();
    view.flags = box->windowFlags();
    const QRect screen = box->screen()->geometry();
    const QRect frame = box->frameGeometry();
    // In half pixels: a box whose width and the screen's differ by an odd number cannot do better
    // than half a pixel.
    view.frameOffCentre = (frame.topLeft() * 2 + QPoint(frame.width(), frame.height())) -
                          (screen.topLeft() * 2 + QPoint(screen.width(), screen.height()));
    view.textFont = dialog->TextLabel()->font();
    view.textRect = dialog->TextLabel()->geometry();
    return view;
}

void closeBy(QDialog *box, Close how)
{
    auto *dialog = static_cast<MessageDialog *>(box);
    QWindow *window = box->windowHandle();
    switch (how) {
    case Close::Return:
        return QTest::keyClick(window, Qt::Key_Return);
    case Close::KeypadEnter:
        return QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    case Close::Escape:
        return QTest::keyClick(window, Qt::Key_Escape);
    case Close::Space:
        return QTest::keyClick(window, Qt::Key_Space);
    case Close::ClickOk:
        return QTest::mouseClick(
            window, Qt::LeftButton, {},
            dialog->OkButton()->mapTo(box, dialog->OkButton()->rect().center()));
    case Close::CloseBox: {
        // What the window system sends when the caption's close box is pressed.
        QCloseEvent event;
        QCoreApplication::sendEvent(window, &event);
        return;
    }
    }
}

// Everything in the window a user can see or change, one line per control.
QStringList stateOf(const TTirvel2 &form)
{
    QStringList state;
    for (const TTrackBar *bar : {form.TrackBar1, form.TrackBar2, form.TrackBar3})
        state << bar->Widget()->objectName() + u'=' + QString::number(bar->Position());
    for (const TLabel *label : {form.Label1, form.Label6, form.Label7, form.Label2, form.Label3})
        state << label->Widget()->objectName() + u'=' + label->Caption();
    for (const TRadioGroup *group : optionGroups(form))
        state << group->Widget()->objectName() + u'=' + QString::number(group->ItemIndex());
    state << QStringLiteral("ProgressBar1=") + QString::number(form.ProgressBar1->Position());
    state << QStringLiteral("Button1 colour=") + form.Button1->FontColor().ToQColor().name();
    state << QStringLiteral("window enabled=") + QString::number(form.Window()->isEnabled());
    return state;
}

QString expectedTitle()
{
    // Run as PROGRAM.EXE, the caller says which title that file name must give.
    return qEnvironmentVariable("TIRVEL_EXPECTED_TITLE", Application->Title());
}
} // namespace

Q_DECLARE_METATYPE(Item)
Q_DECLARE_METATYPE(Close)

// The menu "О программе": each item shows its one text in a modal box and changes nothing.
class InfoMenuTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void menuListsTheItems()
    {
        const QList<TMenuItem *> top = form_->MainMenu1->Items();
        QCOMPARE(top.size(), 1);
        QCOMPARE(top.front()->Caption(), QStringLiteral("О программе"));
        QStringList items;
        for (const TMenuItem *item : top.front()->Items())
            items << item->Name() + u':' + item->Caption();
        QCOMPARE(items,
                 QStringList({QStringLiteral("texct1:Версия"), QStringLiteral("N2:Благодарности"),
                              QStringLiteral("N3:ВАЖНО !!!")}));
    }

    void boxShowsItsText_data()
    {
        QTest::addColumn<Item>("item");
        QTest::newRow("Версия") << Item::Version;
        QTest::newRow("Благодарности") << Item::Thanks;
        QTest::newRow("ВАЖНО !!!") << Item::Warning;
    }

    // One application-modal box with the application title, no picture and one centred OK; the
    // window takes no input while it is open.
    void boxShowsItsText()
    {
        QFETCH(Item, item);
        const CalculationCounter counter(*form_);
        BoxView view;
        watchdog_->expect([&](QDialog *box) {
            view = look(box);
            pressKey(*form_, Qt::Key_Return);
            QWidget *button = form_->Button1->Widget();
            clickInWindow(*form_, button, button->rect().center());
            clickMenuTitle();
            view.menuOpenedWhileOpen = QApplication::activePopupWidget() != nullptr;
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            view.runsWhileOpen = counter.runs();
            closeBy(box, Close::Return);
            view.closed = !box->isVisible();
            if (!view.closed)
                box->reject();
        });
        choose(item);
        QVERIFY(view.seen);
        QCOMPARE(view.title, expectedTitle());
        QCOMPARE(view.modality, Qt::ApplicationModal);
        QVERIFY(!view.hasPicture);
        QCOMPARE(view.buttons, QStringList(QStringLiteral("OK")));
        QVERIFY(view.okHasFocus);
        QVERIFY(std::abs(view.okOffCentre) <= 1);
        QVERIFY(view.okRect.top() > view.textRect.bottom());
        QVERIFY(view.fixedSize);
        QVERIFY(!(view.flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowContextHelpButtonHint)));
        QVERIFY2(std::abs(view.frameOffCentre.x()) <= 1 && std::abs(view.frameOffCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 half pixels off the screen's centre")
                                .arg(view.frameOffCentre.x())
                                .arg(view.frameOffCentre.y())));
        QCOMPARE(view.textFont, QApplication::font("QMessageBox"));
        QCOMPARE(view.runsWhileOpen, 0);
        QVERIFY(!view.menuOpenedWhileOpen);
        QVERIFY(view.closed);
        QVERIFY(!view.text.contains(u'\n'));

        switch (item) {
        case Item::Version:
            checkVersion(view.text);
            break;
        case Item::Thanks: {
            static const QRegularExpression thanks(
                QStringLiteral("^Особая благодарность: \\w+\u00a0\\w\\., \\w+\u00a0\\w\\.$"),
                QRegularExpression::UseUnicodePropertiesOption);
            QVERIFY2(thanks.match(view.text).hasMatch(), qPrintable(view.text));
            break;
        }
        case Item::Warning:
            QCOMPARE(view.text,
                     QStringLiteral("Господа ! Помните - в учебнике по судебной медицине "
                                    "написано, что 400 гр. единоразового приема водки "
                                    "ведет к смертельному исходу "));
            QCOMPARE(view.text.size(), 129);
            break;
        }
    }

    // The box's caption comes from the program file's name: the same binary copied to
    // PROGRAM.EXE shows "Program".
    void captionFollowsTheProgramFileName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("PROGRAM.EXE"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TIRVEL_EXPECTED_TITLE"), QStringLiteral("Program"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(copy, {QStringLiteral("boxShowsItsText")});
        QVERIFY(process.waitForFinished(60000));
        const QString output = QString::fromUtf8(process.readAll());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(output));
        QCOMPARE(output.count(QStringLiteral("PASS   : InfoMenuTest::boxShowsItsText(")), 3);
    }

    void closingLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<Close>("how");
        QTest::addColumn<bool>("thenEnter");
        const std::pair<const char *, Close> ways[] = {
            {"Return", Close::Return},       {"keypad Enter", Close::KeypadEnter},
            {"Escape", Close::Escape},       {"Space", Close::Space},
            {"click on OK", Close::ClickOk}, {"close box", Close::CloseBox}};
        const std::pair<const char *, Item> items[] = {
            {"Версия", Item::Version}, {"Благодарности", Item::Thanks}, {"ВАЖНО", Item::Warning}};
        // Enter after the box is checked on one item only: each run of the calculation takes
        // a third of a second.
        for (const auto &[itemName, item] : items)
            for (const auto &[wayName, way] : ways)
                QTest::addRow("%s, %s", itemName, wayName)
                    << item << way << (item == Item::Version);
    }

    // Whichever way the box goes, the key or click that closed it does not reach the window, and
    // the next Enter runs the calculation once.
    void closingLeavesTheWindowAsItWas()
    {
        QFETCH(Item, item);
        QFETCH(Close, how);
        QFETCH(bool, thenEnter);
        // Move away from the stored state first, so that a reset would show too.
        form_->TrackBar3->Widget()->setFocus();
        pressKey(*form_, Qt::Key_End);
        form_->RadioGroup4->Button(2)->setFocus();
        pressKey(*form_, Qt::Key_Down);
        const QStringList before = stateOf(*form_);
        const CalculationCounter counter(*form_);
        bool closed = false;
        watchdog_->expect([&](QDialog *box) {
            closeBy(box, how);
            closed = !box->isVisible();
            if (!closed)
                box->reject();
        });
        choose(item);
        QVERIFY(closed);
        QCOMPARE(watchdog_->pending(), 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCoreApplication::processEvents(); // anything the closing key left queued
        QCOMPARE(counter.runs(), 0);
        QCOMPARE(stateOf(*form_), before);
        if (!thenEnter)
            return;
        pressKey(*form_, Qt::Key_Return);
        QCOMPARE(counter.runs(), 1);
    }

    void holdsInEveryFace_data() { addFaceRows(); }

    // The boxes, laid out in each face of the table, on a screen narrower than twice the longest
    // text and on one wider than that.
    void holdsInEveryFace()
    {
        FaceRun face;
        if (!face.Missing().isEmpty())
            QSKIP(qPrintable(face.Missing()));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const int width : {800, 1920}) {
            QFile screen(dir.filePath(QStringLiteral("screen-%1.json").arg(width)));
            QVERIFY(screen.open(QIODevice::WriteOnly));
            screen.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,)"
                                        R"("height":1080,"logicalDpi":96,"logicalBaseDpi":96,)"
                                        R"("dpr":1}]})")
                             .arg(width)
                             .toUtf8());
            screen.close();
            QProcessEnvironment environment;
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                               QStringLiteral("offscreen:configfile=") + screen.fileName());
            environment.insert(QStringLiteral("TIRVEL_SCREEN_WIDTH"), QString::number(width));
            QVERIFY2(face.Run({QStringLiteral("boxShowsItsText"),
                               QStringLiteral("textWrapsWithinHalfTheScreen")},
                              environment),
                     qPrintable(QStringLiteral("on a %1-px screen").arg(width)));
        }
    }

    void textWrapsWithinHalfTheScreen_data()
    {
        if (ChosenFace().isEmpty())
            QSKIP("laid out in each face of the table by holdsInEveryFace");
        QTest::addColumn<Item>("item");
        QTest::newRow("Версия") << Item::Version;
        QTest::newRow("Благодарности") << Item::Thanks;
        QTest::newRow("ВАЖНО !!!") << Item::Warning;
    }

    // A text wider than half the screen breaks at blanks into lines that use that width, one that
    // fits stays on one line, and the box shows all of it.
    void textWrapsWithinHalfTheScreen()
    {
        QFETCH(Item, item);
        bool seen = false;
        int screenWidth = 0;
        bool wraps = false;
        bool tooWide = false;
        QString family;
        watchdog_->expect([&](QDialog *box) {
            auto *dialog = static_cast<MessageDialog *>(box);
            seen = true;
            family = QFontInfo(dialog->TextLabel()->font()).family();
            screenWidth = box->screen()->geometry().width();
            wraps = shownLines(*dialog->TextLabel()).size() > 1;
            tooWide = QFontMetricsF(dialog->TextLabel()->font()).horizontalAdvance(dialog->Text()) >
                      screenWidth / 2;
            verifyShownText(*dialog, dialog->Text());
            box->reject();
        });
        choose(item);
        QVERIFY(seen);
        QCOMPARE(family, ChosenFace());
        QCOMPARE(screenWidth, qEnvironmentVariableIntValue("TIRVEL_SCREEN_WIDTH"));
        QCOMPARE(wraps, tooWide);
        // Half of 800 px is narrower than the longest text in every face.
        if (item == Item::Version && screenWidth == 800)
            QVERIFY(wraps);
    }

private:
    void clickMenuTitle()
    {
        QMenuBar *bar = form_->Window()->menuBar();
        const QRect title = bar->actionGeometry(form_->N1->Action());
        clickInWindow(*form_, bar, title.center());
    }

    // Opens "О программе" and clicks the item, the way a user does; returns once the box that
    // the item shows has been closed.
    void choose(Item item)
    {
        clickMenuTitle();
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = static_cast<QMenu *>(QApplication::activePopupWidget());
        const QRect entry = menu->actionGeometry(menuItemOf(*form_, item)->Action());
        QVERIFY(!entry.isEmpty());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, entry.center());
    }

    void checkVersion(const QString &text)
    {
        // The author, three programmers (the second with a network address, the third the author
        // again after two blanks and "и"), and the web address last, with no full stop. Each
        // initial is joined to its surname by a no-break space.
        static const QRegularExpression version(
            QStringLiteral(
                "^Автор: (\\w+\u00a0\\w\\.) Программирование: \\w+\u00a0\\w\\., \\w+\u00a0\\w\\. "
                "\\(([\\w.]+)@([\\w.]+)\\)"
                "  и (\\w+\u00a0\\w\\.) Новые версии программы [^:]* (https?://([\\w.]+)/?)$"),
            QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch match = version.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QCOMPARE(match.captured(4), match.captured(1));
        const QString home = match.captured(5);
        const QString mailDomain = match.captured(3);
        const QString webHost = match.captured(6);
        // Reserved example domains, so no real person or site is named.
        static const QRegularExpression reserved(QStringLiteral("(^|\\.)example\\.(org|com|net)$"));
        QVERIFY2(reserved.match(mailDomain).hasMatch(), qPrintable(mailDomain));
        QVERIFY2(reserved.match(webHost).hasMatch(), qPrintable(webHost));
        static const QRegularExpression address(QStringLiteral("https?://\\S+"));
        const QString panel = form_->StatusBar1->Panels().at(1).Text;
        QCOMPARE(address.match(panel).captured(), home);
    }
};

TIRVEL_UI_TEST_MAIN(InfoMenuTest)
#include "info_menu_test.moc"
