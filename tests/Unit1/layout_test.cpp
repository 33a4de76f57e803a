/*
 * Shows the real window once and compares it with literal tables of controls, option groups and
 * sliders, both through widget properties and through the pixels of grabbed images. The data slots
 * hand rows of these tables to the test slots, which look the widget up by object name among the
 * client area's direct children. Colours that follow the system are kept as palette roles and
 * resolved when a test asks for them. The slots share one form and QTest runs them in declaration
 * order, so a slot that changes the window affects the ones after it; tabOrder, which moves the
 * focus, comes last.
 */
#include "UiFixture.h"

#include "TestFiles.h"
#include "base/TFont.h"
#include "controls/TStatusBar.h"
#include "images/IcoDecoder.h"
#include "images/TJPEGImage.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <optional>

// The window's layout as the user is meant to see it, written down here on its own: the window
// is built from a table in Unit1Layout.cpp, and this test does not read that table, so a typo in
// either one shows.
namespace {
// A text colour: a fixed one, or a role of the system palette.
struct Ink {
    // Ignored when system holds a role, so the 0 in kWindowText is not a request for black.
    QRgb rgb = 0;
    std::optional<QPalette::ColorRole> system;

    // The palette is looked up at call time because the Ink constants are built during static
    // initialisation, before a QApplication exists. The Active group is named explicitly, so the
    // answer does not depend on whether the window has the focus.
    QColor color() const
    {
        return system ? QApplication::palette().color(QPalette::Active, *system) : QColor(rgb);
    }
};
const Ink kNavy{qRgb(0, 0, 128), std::nullopt};
const Ink kBlue{qRgb(0, 0, 255), std::nullopt};
const Ink kRed{qRgb(255, 0, 0), std::nullopt};
const Ink kWindowText{0, QPalette::WindowText};

// Every face the layout names is served by the bundled one, so this is the face measured.
const QString kFace = QStringLiteral("Tirvel2 Sans");

// The ink is compared only for controls that have a text in the table; for the others only face,
// size and weight count.
struct Font {
    int pixelSize;
    bool bold;
    Ink ink;
};
const Font kWindowFont{11, false, kWindowText};
const Font kCaptionFont{16, false, kNavy};
const Font kResultFont{16, true, kRed};
const Font kOptionFont{11, false, kWindowText};
// Stored navy; the window turns it blue when it is first activated.
const Font kButtonFont{36, false, kBlue};

// One expected widget. Bounds are x, y, width and height relative to the client area. QRect's
// right() and bottom() are inclusive, so RadioGroup1 at {177, 215, 189, 57} ends at column 365 and
// row 271.
struct Control {
    const char *name;
    const char *qtClass;
    QRect bounds;
    int tabOrder; // -1: none
    // UTF-8; null means that neither text nor text colour is compared.
    const char *text;
    std::optional<Font> font; // none: the system's status-bar font
};

// In creation order, which is also stacking order.
const Control kControls[] = {
    {"Label1", "QLabel", {6, 4, 167, 21}, -1, "Крепость напитка   40°", kCaptionFont},
    {"Label6", "QLabel", {4, 230, 114, 21}, -1, "Ваш вес   70 кг.", kCaptionFont},
    {"Label2", "QLabel", {3, 338, 143, 21}, -1, "Вы можете выпить:", kCaptionFont},
    {"Label3", "QLabel", {3, 359, 182, 21}, -1, "ПОКА НЕ ИЗВЕСТНО", kResultFont},
    {"Image2", "QWidget", {378, 14, 221, 197}, -1, nullptr, kWindowFont},
    {"Label7", "QLabel", {5, 183, 154, 21}, -1, "Ваш возраст   20 лет", kCaptionFont},
    {"Bevel2", "QWidget", {375, 11, 220, 203}, -1, nullptr, kWindowFont},
    {"Bevel1", "QWidget", {0, 0, 601, 9}, -1, nullptr, kWindowFont},
    {"RadioGroup1", "QGroupBox", {177, 215, 189, 57}, 0, "Курю ли я", kOptionFont},
    {"RadioGroup2", "QGroupBox", {178, 8, 189, 57}, 1, "Желаемый эффект", kOptionFont},
    {"RadioGroup3", "QGroupBox", {8, 56, 155, 55}, 2, "Пивом запивать будем ?", kOptionFont},
    {"RadioGroup4", "QGroupBox", {177, 66, 190, 73}, 3, "Закуска", kOptionFont},
    {"RadioGroup5", "QGroupBox", {8, 118, 156, 59}, 4, "Ваш пол", kOptionFont},
    {"RadioGroup6", "QGroupBox", {177, 140, 189, 73}, 5, "Ваш уровень", kOptionFont},
    {"RadioGroup7", "QGroupBox", {6, 272, 160, 64}, 6, "Похмелье", kOptionFont},
    {"RadioGroup8", "QGroupBox", {378, 216, 215, 61}, 7, "Где будем пить", kWindowFont},
    {"Button1", "QPushButton", {379, 285, 214, 52}, 8, "РАСЧЕТ", kButtonFont},
    {"RadioGroup9", "QGroupBox", {177, 274, 189, 63}, 9, "За какое время", kWindowFont},
    {"TrackBar1", "QSlider", {4, 26, 165, 13}, 10, nullptr, kWindowFont},
    {"TrackBar2", "QSlider", {2, 212, 169, 13}, 11, nullptr, kWindowFont},
    {"TrackBar3", "QSlider", {2, 255, 170, 13}, 12, nullptr, kWindowFont},
    {"ProgressBar1", "QProgressBar", {0, 384, 603, 11}, 13, nullptr, kWindowFont},
    {"StatusBar1", "QWidget", {0, 394, 602, 19}, -1, nullptr, std::nullopt},
};

// Expected radio buttons of one group; selected counts from 0, so the 2 of RadioGroup1 means its
// third item.
struct OptionGroup {
    const char *name;
    QStringList items;
    int selected;
};

const OptionGroup kGroups[] = {
    {"RadioGroup1", {"Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."}, 2},
    {"RadioGroup2", {"Расслабиться", "Напиться", "Напиться до поросячего визга"}, 0},
    {"RadioGroup3", {"Будем", "Не будем"}, 0},
    {"RadioGroup4", {"Без закуски", "Запивать", "Холодная", "Горячая"}, 1},
    {"RadioGroup5", {"Мужской", "Женский"}, 0},
    {"RadioGroup6", {"Начинающий", "Любитель", "Проффи", "Мастер !"}, 1},
    {"RadioGroup7", {"Бывает", "Бывает часто", "Не бывает"}, 0},
    {"RadioGroup8", {"Дома", "На улице", "На природе"}, 0},
    {"RadioGroup9", {"За вечер", "За сутки", "Одним махом"}, 0},
};

struct Slider {
    const char *name;
    int min, max, position;
};

const Slider kSliders[] = {
    {"TrackBar1", 4, 96, 40},
    {"TrackBar2", 15, 90, 20},
    {"TrackBar3", 30, 180, 70},
};

// The substitute face measures close to the faces the layout was drawn with, not exactly: a
// label's width may differ from its stored width by this much, the bold result line the most.
constexpr int kLabelWidthSlack = 17;

// Tries each widget kind that carries a caption here; qobject_cast gives null for a wrong type.
// Another kind yields an empty string, so a table row that expects text from it fails.
QString textOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return button->text();
    return {};
}

// The palette role a widget draws its text in.
QColor textColorOf(const QWidget *widget)
{
    // Buttons paint with ButtonText, labels and group titles with WindowText. The colour is then
    // read from the widget palette's current group, which follows the window's activation, whereas
    // Ink::color() reads the Active group.
    const auto role =
        qobject_cast<const QPushButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    return widget->palette().color(role);
}

// Masking with 0xffffff drops the alpha byte, so only red, green and blue must match. Antialiased
// edge pixels are blends and do not count.
int inkPixels(const QImage &image, QRgb ink)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (ink & 0xffffff);
    return count;
}

// The first and last rows that hold pixels of exactly the ink colour.
std::pair<int, int> inkRows(const QImage &image, QRgb ink)
{
    // Starts as an empty range, so an image without the ink returns {height, -1}. In
    // buttonCaptionDrawnLarge that makes the caption height negative, for instance -1 - 52 + 1 =
    // -52, and the check fails as it should.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (ink & 0xffffff)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

// Scans from `from` towards `to` for the first pixel of the given colour; -1 if there is none.
int firstAlong(const QImage &image, QPoint from, QPoint to, QRgb colour)
{
    // One pixel per step along each axis, from the sign of the difference: (1, 0) to the right,
    // (0, -1) upwards. The points must share a row or a column, or lie on an exact diagonal;
    // otherwise the walk misses `to` and does not end.
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    for (QPoint at = from;; at += step) {
        // Points outside the image are passed over, so a scan may start beyond its edge. The
        // result is x for a walk that moves sideways and y for a vertical one.
        if (image.rect().contains(at) && (image.pixel(at) & 0xffffff) == (colour & 0xffffff))
            return step.x() ? at.x() : at.y();
        // Compared after the pixel test, so `to` itself is still examined.
        if (at == to)
            return -1;
    }
}
} // namespace

// Lets QTest store pointers to table rows in its data columns. The macro specialises a template of
// the global namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(const Control *)
Q_DECLARE_METATYPE(const OptionGroup *)

class LayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { form_ = showTirvel2(); }
    void cleanupTestCase() { form_.reset(); }

    void controls_data()
    {
        // The rows hold addresses of elements of the static table, which outlives the test run; a
        // pointer to a temporary would dangle by the time the test slot fetches it.
        QTest::addColumn<const Control *>("control");
        for (const Control &control : kControls)
            QTest::newRow(control.name) << &control;
    }

    void controls()
    {
        QFETCH(const Control *, control);
        const QWidget *widget = widgetNamed(control->name);
        // QVERIFY leaves the slot on failure, so a missing widget is reported here and not
        // dereferenced below.
        QVERIFY(widget);
        // inherits() accepts subclasses, so the table can name the Qt base class. For rows that
        // say "QWidget" this check holds for whatever widget is found.
        QVERIFY(widget->inherits(control->qtClass));
        QVERIFY(widget->isVisible());
        if (qobject_cast<const QLabel *>(widget)) {
            // A label keeps its corner and takes exactly its text's size.
            QCOMPARE(widget->pos(), control->bounds.topLeft());
            QCOMPARE(widget->size(), widget->sizeHint());
            // The width comes from font metrics, so it gets a tolerance: Label3, stored as 182,
            // may measure 165 to 199. The message shows the width found.
            QVERIFY2(std::abs(widget->width() - control->bounds.width()) <= kLabelWidthSlack,
                     qPrintable(QString::number(widget->width())));
        } else {
            QCOMPARE(widget->geometry(), control->bounds);
        }
        if (control->text)
            QCOMPARE(textOf(widget), QString::fromUtf8(control->text));
        // Must return here: the lines below dereference the optional font, which is empty for
        // StatusBar1.
        if (!control->font) {
            QCOMPARE(widget->font(), SystemStatusBarFont());
            return;
        }
        // QFontInfo describes the font actually matched, not the one requested, so a missing
        // bundled face shows up as another family.
        const QFontInfo info(widget->font());
        QCOMPARE(info.family(), kFace);
        QCOMPARE(info.pixelSize(), control->font->pixelSize);
        QCOMPARE(info.bold(), control->font->bold);
        if (control->text)
            QCOMPARE(textColorOf(widget), control->font->ink.color());
    }

    // Creation order is stacking order: later controls lie above earlier ones.
    void stackingFollowsCreationOrder()
    {
        QStringList expected;
        for (const Control &control : kControls)
            expected << QString::fromLatin1(control.name);
        QStringList actual;
        // Qt keeps a parent's child list in stacking order and moves entries when a widget is
        // raised or lowered, so this list reveals both creation and later restacking. Children
        // without a table entry are skipped.
        for (const QObject *child : form_->Client()->children())
            if (expected.contains(child->objectName()))
                actual << child->objectName();
        QCOMPARE(actual, expected);
    }

    void window()
    {
        QMainWindow *window = form_->Window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Tirvel2"));
        // The status bar ends exactly here: it is 602 wide, and its top at 394 plus its height of
        // 19 gives 413.
        QCOMPARE(form_->Client()->size(), QSize(602, 413));
        // The client area starts directly below the menu bar, with no gap or overlap.
        QCOMPARE(form_->Client()->mapTo(window, QPoint(0, 0)).y(), window->menuBar()->height());
        // Equal minimum and maximum sizes are what makes the window impossible to resize.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(171, 87));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        // The client area takes the button face colour as its background, not the palette's Window
        // colour; picture() relies on the same colour.
        QCOMPARE(form_->Client()->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Active, QPalette::Button));
        // Both images are brought to one format before comparing, because QImage treats images of
        // different formats as unequal.
        const QImage stored = DecodeIcoImage(bytesOf(resourceFile("form.ico")));
        QCOMPARE(
            window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            stored.convertToFormat(QImage::Format_ARGB32));
    }

    void sliders()
    {
        // All sliders share one slot without data rows, so the first mismatch ends the check for
        // the remaining ones.
        for (const Slider &expected : kSliders) {
            auto *slider = qobject_cast<const QSlider *>(widgetNamed(expected.name));
            QVERIFY(slider);
            QCOMPARE(slider->minimum(), expected.min);
            QCOMPARE(slider->maximum(), expected.max);
            QCOMPARE(slider->value(), expected.position);
            QCOMPARE(slider->orientation(), Qt::Horizontal);
            QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
            QCOMPARE(slider->tickInterval(), 1);
            QCOMPARE(slider->singleStep(), 1);
            QCOMPARE(slider->pageStep(), 2);
        }
    }

    void optionGroups_data()
    {
        QTest::addColumn<const OptionGroup *>("group");
        for (const OptionGroup &group : kGroups)
            QTest::newRow(group.name) << &group;
    }

    // Options stand in one column inside their frame, in item order, sharing the height; the
    // stored one is selected.
    void optionGroups()
    {
        QFETCH(const OptionGroup *, group);
        const QWidget *box = widgetNamed(group->name);
        const QList<QRadioButton *> options = optionsOf(box);
        QStringList texts;
        for (const QRadioButton *option : options)
            texts << option->text();
        // Also fixes the number of buttons, since lists of different length are unequal; the loop
        // below can then index from 0 without running past the selected item.
        QCOMPARE(texts, group->items);
        for (int i = 0; i < options.size(); ++i) {
            // Compared for each option, so the stored one must be checked and the others must not
            // be.
            QCOMPARE(options[i]->isChecked(), i == group->selected);
            const QRect option = options[i]->geometry();
            QVERIFY(box->rect().contains(option));
            QCOMPARE(option.height(), options[0]->height());
            // bottom() is the last row inside the rectangle, so + 1 demands that rows touch: an
            // option with top 20 and height 15 ends at 34, and the next must start at 35.
            if (i > 0)
                QCOMPARE(option.top(), options[i - 1]->geometry().bottom() + 1);
        }
    }

    // The frames as drawn: each group's etched frame and the picture's frame have their outer
    // shadow edge on the left and their outer highlight edges on the right and at the bottom,
    // exactly on their stored bounds.
    void framesDrawnAtTheirPlaces_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("captioned");
        // Picks the nine groups and the picture's frame. Bevel1 is left out because
        // etchedLineUnderTheMenu checks it.
        for (const Control &control : kControls) {
            const QByteArray name(control.name);
            if (name.startsWith("RadioGroup") || name == "Bevel2")
                QTest::newRow(control.name) << control.bounds << name.startsWith("RadioGroup");
        }
    }

    void framesDrawnAtTheirPlaces()
    {
        QFETCH(QRect, bounds);
        QFETCH(bool, captioned);
        // The whole client area is grabbed so that the stored bounds serve directly as pixel
        // coordinates, which holds at a device pixel ratio of 1.
        const QImage client = form_->Client()->grab().toImage();
        const QRgb shadow = QApplication::palette().color(QPalette::Active, QPalette::Dark).rgb();
        const QRgb highlight =
            QApplication::palette().color(QPalette::Active, QPalette::Light).rgb();
        const int middleRow = bounds.center().y();
        const int middleColumn = bounds.center().x();
        // Scans begin this far outside the bounds, so an edge drawn too far out is met first and
        // fails. For RadioGroup1 the left scan runs along row 243 from column 173 towards 271 and
        // must first meet the shadow colour at 177.
        const int outside = 4;
        QCOMPARE(firstAlong(client, {bounds.left() - outside, middleRow},
                            {bounds.center().x(), middleRow}, shadow),
                 bounds.left());
        QCOMPARE(firstAlong(client, {bounds.right() + outside, middleRow},
                            {bounds.center().x(), middleRow}, highlight),
                 bounds.right());
        QCOMPARE(firstAlong(client, {middleColumn, bounds.bottom() + outside},
                            {middleColumn, bounds.center().y()}, highlight),
                 bounds.bottom());
        // A group box has its caption at the top edge, so only the bevel's top line is required to
        // lie on its bounds.
        if (!captioned) {
            QCOMPARE(firstAlong(client, {middleColumn, bounds.top() - outside},
                                {middleColumn, bounds.center().y()}, shadow),
                     bounds.top());
        }
    }

    void etchedLineUnderTheMenu()
    {
        const QImage client = form_->Client()->grab().toImage();
        const QRgb shadow = QApplication::palette().color(QPalette::Active, QPalette::Dark).rgb();
        const QRgb highlight =
            QApplication::palette().color(QPalette::Active, QPalette::Light).rgb();
        // Left end, middle and right end of Bevel1, which is 601 wide and starts at column 0,
        // making 600 its last column. The line is two rows high: shadow, then highlight.
        for (int x : {0, 300, 600}) {
            QCOMPARE(client.pixel(x, 0), shadow);
            QCOMPARE(client.pixel(x, 1), highlight);
        }
    }

    // The texts as drawn, in their colours: each label shows ink of exactly its font colour.
    void labelsDrawnInTheirColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("ink");
        // Dereferencing the font is valid because of this filter: the one row without a font,
        // StatusBar1, is not a QLabel.
        for (const Control &control : kControls)
            if (QByteArray(control.qtClass) == "QLabel")
                QTest::newRow(control.name)
                    << QString::fromLatin1(control.name) << control.font->ink.color().rgb();
    }

    void labelsDrawnInTheirColours()
    {
        QFETCH(QString, name);
        QFETCH(QRgb, ink);
        const QImage drawn = widgetNamed(name.toLatin1().constData())->grab().toImage();
        // The threshold asks for a visible amount of text and not a stray pixel; it stays low
        // because only pixels fully covered by a stroke have the exact colour.
        QVERIFY2(inkPixels(drawn, ink) >= 20, qPrintable(QString::number(inkPixels(drawn, ink))));
    }

    // The calculate button's caption as drawn: in its colour, its capitals about 26 px high, as
    // at 36 px in the bundled face.
    void buttonCaptionDrawnLarge()
    {
        const QImage drawn = widgetNamed("Button1")->grab().toImage();
        // The caption is all capitals, so the span from first to last ink row measures capital
        // height. The accepted 24 to 28 leaves 2 px either way for rasterising.
        const auto [top, bottom] = inkRows(drawn, kButtonFont.ink.color().rgb());
        const int height = bottom - top + 1;
        QVERIFY2(height >= 24 && height <= 28, qPrintable(QString::number(height)));
    }

    void labelBandCoversExactlyItsText()
    {
        // Works together with controls(), which requires the label to be exactly as large as its
        // size hint: if the fill reaches both opposite corners, the band is as large as the text.
        QWidget *label = widgetNamed("Label1");
        QVERIFY(label->autoFillBackground());
        const QRgb band = QApplication::palette().color(QPalette::Active, QPalette::Midlight).rgb();
        QCOMPARE(label->palette().color(QPalette::Window).rgb(), band);
        const QImage drawn = label->grab().toImage();
        QCOMPARE(drawn.pixel(0, 0), band);
        QCOMPARE(drawn.pixel(drawn.width() - 1, drawn.height() - 1), band);
    }

    void statusPanels()
    {
        const TStatusBar *bar = form_->StatusBar1;
        // The + 1 turns the inclusive right() into an end position: the first panel covers columns
        // 0 to 99 and the second 100 to 601, which together fill the client width of 602.
        QCOMPARE(bar->PanelRect(0).left(), 0);
        QCOMPARE(bar->PanelRect(0).right() + 1, 100);
        QCOMPARE(bar->PanelRect(1).left(), 100);
        QCOMPARE(bar->PanelRect(1).right() + 1, 602);
        QCOMPARE(bar->PanelLabel(0)->text(), QStringLiteral("Tirvel2 version 2.0"));
        // The trailing spaces are part of the expected text and must be kept.
        QCOMPARE(bar->PanelLabel(1)->text(),
                 QStringLiteral("Новые версии программы на http://tirvel.example.org    "));
        QCOMPARE(bar->PanelLabel(1)->geometry().right(), 601);
        // The system's face, smaller than the system font, as status bars show secondary text.
        const QFontInfo panel(bar->PanelLabel(0)->font());
        const QFontInfo system(QApplication::font());
        QCOMPARE(panel.family(), system.family());
        QVERIFY2(
            panel.pixelSize() < system.pixelSize(),
            qPrintable(
                QStringLiteral("%1 px against %2").arg(panel.pixelSize()).arg(system.pixelSize())));
    }

    void progressBar()
    {
        auto *bar = qobject_cast<const QProgressBar *>(widgetNamed("ProgressBar1"));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
        // This is why tabOrder leaves the bar out although the table gives it a tab position.
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
        QVERIFY(!bar->isTextVisible());
    }

    // The picture shows unscaled at the image's corner: its last row is cut off, and the strip
    // to its right shows the window's colour.
    void picture()
    {
        TJPEGImage stored;
        stored.LoadFromBytes(bytesOf(resourceFile("picture.jpg")));
        QCOMPARE(stored.Width(), 213);
        QCOMPARE(stored.Height(), 198);
        // grab() renders this widget and its children only, so Bevel2, a sibling stacked above it,
        // does not cover any pixel.
        const QImage shown = widgetNamed("Image2")->grab().toImage();
        QCOMPARE(shown.size(), QSize(221, 197));
        // The image is 213 by 198 and the control 221 by 197, so (212, 196) is the last image
        // column in the last visible row. A match there as well as at (0, 0) rules out scaling and
        // shifting.
        for (const QPoint at : {QPoint(0, 0), QPoint(106, 98), QPoint(212, 196), QPoint(5, 150)})
            QCOMPARE(shown.pixel(at), stored.Image().pixel(at));
        const QRgb window = QApplication::palette().color(QPalette::Active, QPalette::Button).rgb();
        // Columns 213 to 220 lie beyond the image; the first and the last of them are sampled, at
        // the top and at the bottom.
        QCOMPARE(shown.pixel(213, 0), window);
        QCOMPARE(shown.pixel(220, 196), window);
    }

    void menu()
    {
        QMenuBar *bar = form_->Window()->menuBar();
        // Has to come before front(), which needs a non-empty list.
        QCOMPARE(bar->actions().size(), 1);
        QAction *top = bar->actions().front();
        QCOMPARE(top->text(), QStringLiteral("О программе"));
        QStringList captions;
        for (QAction *item : top->menu()->actions()) {
            captions << item->text();
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(!item->isCheckable());
            QVERIFY(item->icon().isNull());
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Версия"), QStringLiteral("Благодарности"),
                                        QStringLiteral("ВАЖНО !!!")}));
        QCOMPARE(bar->font(), QApplication::font());
    }

    // Tab walks the controls in their stored order, landing on a group's selected option, and
    // wraps round; Shift+Tab walks back.
    void tabOrder()
    {
        // Tab positions run from 0 to 13; without ProgressBar1, which takes no focus, 13 stops
        // remain.
        std::vector<const Control *> ordered;
        for (const Control &control : kControls)
            if (control.tabOrder >= 0 && QByteArray(control.name) != "ProgressBar1")
                ordered.push_back(&control);
        // The table already lists the controls in this order, but sorting makes the test depend on
        // tabOrder and not on the creation order that kControls must keep.
        std::sort(ordered.begin(), ordered.end(),
                  [](const Control *a, const Control *b) { return a->tabOrder < b->tabOrder; });
        QCOMPARE(ordered.size(), std::size_t(13));
        std::vector<QWidget *> stops;
        for (const Control *control : ordered)
            stops.push_back(focusTargetOf(control->name));

        stops.front()->setFocus();
        // After step presses the focus should be step places on. The modulo covers the wrap: at
        // step 13 the index is 13 % 13 = 0, the first stop again.
        for (std::size_t step = 1; step <= stops.size(); ++step) {
            pressKey(*form_, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stops[step % stops.size()]);
        }
        // Continues from the first stop, where the loop above ended, so the first Shift+Tab must
        // wrap to the last. The comparison comes before the decrement because the index is
        // unsigned: the body sees 12 down to 0.
        for (std::size_t step = stops.size(); step-- > 0;) {
            pressKey(*form_, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), stops[step]);
        }
    }

private:
    // Returns null if the client area has no direct child of that name. The search does not
    // descend, so widgets nested inside a control are not found.
    QWidget *widgetNamed(const char *name) const
    {
        return form_->Client()->findChild<QWidget *>(QLatin1String(name),
                                                     Qt::FindDirectChildrenOnly);
    }

    // The buttons come in child order, which optionGroups compares with the item order. The box
    // must not be null; a control that is no group gives an empty list, and focusTargetOf then
    // falls back to the control itself.
    static QList<QRadioButton *> optionsOf(const QWidget *box)
    {
        return box->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    }

    // Where Tab puts the focus: a group's selected option, or the control itself.
    QWidget *focusTargetOf(const char *name) const
    {
        QWidget *widget = widgetNamed(name);
        for (QRadioButton *option : optionsOf(widget))
            if (option->isChecked())
                return option;
        return widget;
    }

    // Owns the window from initTestCase to cleanupTestCase; the widget pointers taken in the slots
    // are borrowed from it.
    std::unique_ptr<TTirvel2> form_;
};

TIRVEL_UI_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
