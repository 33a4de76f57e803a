#include "UiFixture.h"

#include "Unit1Layout.h"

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

Q_DECLARE_METATYPE(const TControlRow<TTirvel2> *)

namespace {
TControl *controlOf(const TTirvel2 &form, const TControlRow<TTirvel2> &row)
{
    return std::visit([&](auto field) -> TControl * { return form.*field; }, row.field);
}

bool isLabel(const TControlRow<TTirvel2> &row)
{
    return std::holds_alternative<TLabel * TTirvel2::*>(row.field);
}

QString textOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    return {};
}

// The colour a control's text is drawn in, by the palette role its widget uses for it.
QColor textColorOf(QWidget *widget)
{
    const auto role =
        qobject_cast<QPushButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    return widget->palette().color(role);
}
} // namespace

// The built window against its stored layout, table row by table row.
class LayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { form_ = showTirvel2(); }
    void cleanupTestCase() { form_.reset(); }

    void controls_data()
    {
        QTest::addColumn<const TControlRow<TTirvel2> *>("row");
        for (const TControlRow<TTirvel2> &row : Tirvel2Layout().controls)
            QTest::newRow(row.name) << &row;
    }

    void controls()
    {
        QFETCH(const TControlRow<TTirvel2> *, row);
        TControl *control = controlOf(*form_, *row);
        QWidget *widget = control->Widget();
        QCOMPARE(widget->objectName(), QString::fromLatin1(row->name));
        QCOMPARE(widget->parentWidget(), form_->Client());
        QVERIFY(widget->isVisible());
        if (isLabel(*row)) {
            // A label keeps its corner and takes exactly its text's size.
            QCOMPARE(widget->pos(), row->bounds.topLeft());
            QCOMPARE(widget->size(), widget->sizeHint());
            // The substitute face measures close to the face the layout was drawn with; the
            // bold result line is the farthest off.
            QVERIFY(std::abs(widget->width() - row->bounds.width()) <= 17);
        } else {
            QCOMPARE(widget->geometry(), row->bounds);
        }
        if (row->text)
            QCOMPARE(textOf(widget), QString::fromUtf8(row->text));
        if (row->font == &kSystemFont) {
            QCOMPARE(widget->font(), QApplication::font());
            return;
        }
        const TFontSpec &font = row->font ? *row->font : *Tirvel2Layout().form.font;
        const QFontInfo info(widget->font());
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.pixelSize(), font.height);
        QCOMPARE(info.bold(), font.bold);
        if (row->text && row->field != TControlField<TTirvel2>(&TTirvel2::Button1))
            QCOMPARE(textColorOf(widget), font.color.ToQColor());
    }

    // Creation order is stacking order: later controls lie above earlier ones.
    void stackingFollowsTable()
    {
        QList<QWidget *> expected;
        for (const TControlRow<TTirvel2> &row : Tirvel2Layout().controls)
            expected << controlOf(*form_, row)->Widget();
        QList<QWidget *> actual;
        for (QObject *child : form_->Client()->children())
            if (expected.contains(child))
                actual << static_cast<QWidget *>(child);
        QCOMPARE(actual, expected);
    }

    void window()
    {
        QMainWindow *window = form_->Window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Tirvel2"));
        QCOMPARE(form_->Client()->size(), QSize(602, 413));
        QCOMPARE(form_->Client()->mapTo(window, QPoint(0, 0)).y(), window->menuBar()->height());
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(171, 87));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QCOMPARE(form_->Client()->palette().color(QPalette::Window), clBtnFace.ToQColor());
        QVERIFY(!window->windowIcon().isNull());
    }

    void sliders()
    {
        for (const TTrackBarRow<TTirvel2> &row : Tirvel2Layout().trackBars) {
            auto *slider = static_cast<QSlider *>((form_.get()->*row.field)->Widget());
            QCOMPARE(slider->minimum(), row.min);
            QCOMPARE(slider->maximum(), row.max);
            QCOMPARE(slider->value(), row.position);
            QCOMPARE(slider->orientation(), Qt::Horizontal);
            QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
            QCOMPARE(slider->tickInterval(), 1);
            QCOMPARE(slider->singleStep(), 1);
            QCOMPARE(slider->pageStep(), 2);
        }
    }

    // Options stand in one column inside their frame, in item order, sharing the height.
    void optionGroups()
    {
        for (const TRadioGroupRow<TTirvel2> &row : Tirvel2Layout().radioGroups) {
            const TRadioGroup *group = form_.get()->*row.field;
            QStringList items;
            for (const char *item : row.items)
                if (item)
                    items << QString::fromUtf8(item);
            QCOMPARE(group->Items(), items);
            QCOMPARE(group->ItemIndex(), row.itemIndex);
            const QRect inside = group->Widget()->rect();
            for (int i = 0; i < items.size(); ++i) {
                const QRect option = group->Button(i)->geometry();
                QVERIFY(inside.contains(option));
                QCOMPARE(option.height(), group->Button(0)->height());
                if (i > 0)
                    QCOMPARE(option.top(), group->Button(i - 1)->geometry().bottom() + 1);
            }
        }
    }

    void labelBandCoversExactlyItsText()
    {
        QWidget *label = form_->Label1->Widget();
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), clInactiveCaptionText.ToQColor());
        const QImage band = label->grab().toImage();
        const QRgb colour = clInactiveCaptionText.ToQColor().rgb();
        QCOMPARE(band.pixel(0, 0), colour);
        QCOMPARE(band.pixel(band.width() - 1, band.height() - 1), colour);
    }

    void statusPanels()
    {
        const TStatusBar *bar = form_->StatusBar1;
        QCOMPARE(bar->PanelRect(0).left(), 0);
        QCOMPARE(bar->PanelRect(0).right() + 1, 100);
        QCOMPARE(bar->PanelRect(1).left(), 100);
        QCOMPARE(bar->PanelRect(1).right() + 1, 602);
        QCOMPARE(bar->Panels().at(0).Text, QStringLiteral("Tirvel2 version 2.0"));
        QCOMPARE(bar->Panels().at(1).Text,
                 QStringLiteral("Новые версии программы на http://tirvel.example.org    "));
        QCOMPARE(bar->PanelLabel(1)->geometry().right(), 601);
        QCOMPARE(bar->PanelLabel(0)->font(), QApplication::font());
    }

    void progressBar()
    {
        auto *bar = static_cast<QProgressBar *>(form_->ProgressBar1->Widget());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
        QVERIFY(!bar->isTextVisible());
    }

    void pictureAndBevels()
    {
        QCOMPARE(form_->Image2->Picture().Width(), 213);
        QCOMPARE(form_->Image2->Picture().Height(), 198);
        QCOMPARE(form_->Bevel1->Shape(), TBevelShape::bsTopLine);
        QCOMPARE(form_->Bevel2->Shape(), TBevelShape::bsFrame);
        // The picture's first row shows at the image's corner, unscaled.
        const QImage shown = form_->Image2->Widget()->grab().toImage();
        QCOMPARE(shown.pixel(0, 0), form_->Image2->Picture().Image().pixel(0, 0));
        QCOMPARE(shown.pixel(212, 196), form_->Image2->Picture().Image().pixel(212, 196));
    }

    void menu()
    {
        QMenuBar *bar = form_->Window()->menuBar();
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
        QCOMPARE(form_->texct1->Action(), top->menu()->actions().at(0));
        QCOMPARE(form_->N3->Action(), top->menu()->actions().at(2));
        QCOMPARE(bar->font(), QApplication::font());
    }

    // Tab walks the controls in their stored order, landing on a group's selected option, and
    // wraps round; Shift+Tab walks back.
    void tabOrder()
    {
        std::vector<std::pair<int, TControl *>> ordered;
        for (const TControlRow<TTirvel2> &row : Tirvel2Layout().controls)
            if (row.tabOrder != kNoTabOrder && !controlOf(*form_, row)->TabStops().isEmpty())
                ordered.emplace_back(row.tabOrder, controlOf(*form_, row));
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        QCOMPARE(ordered.size(), std::size_t(13));

        ordered.front().second->FocusTarget()->setFocus();
        for (std::size_t step = 1; step <= ordered.size(); ++step) {
            pressKey(*form_, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(),
                     ordered[step % ordered.size()].second->FocusTarget());
        }
        for (std::size_t step = ordered.size(); step-- > 0;) {
            pressKey(*form_, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), ordered[step].second->FocusTarget());
        }
    }

private:
    std::unique_ptr<TTirvel2> form_;
};

TIRVEL_UI_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
