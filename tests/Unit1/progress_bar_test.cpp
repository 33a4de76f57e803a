#include "UiFixture.h"
#include "controls/TProgressBar.h"
#include "controls/TStatusBar.h"

#include <QTest>
#include <QWidget>

// The window's progress bar draws its frame on its stored bounds, one column wider than the
// client area, and its blocks midway between the frame's lines.
class ProgressBarTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void frameLiesOnTheControlsEdges_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << 0;
        QTest::newRow("full") << 100;
    }

    // Shadow along the top and left edges, highlight along the bottom and right ones, the right
    // one in the column the client area cuts off.
    void frameLiesOnTheControlsEdges()
    {
        QFETCH(int, position);
        form_->ProgressBar1->SetPosition(position);
        QWidget *bar = form_->ProgressBar1->Widget();
        QCOMPARE(bar->width(), form_->Client()->width() + 1);
        const QImage image = bar->grab().toImage();
        const QRgb shadow = bar->palette().color(QPalette::Dark).rgb();
        const QRgb light = bar->palette().color(QPalette::Light).rgb();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (int x = 0; x < right; ++x) {
            QCOMPARE(image.pixel(x, 0), shadow);
            QCOMPARE(image.pixel(x, bottom), light);
        }
        for (int y = 0; y < bottom; ++y) {
            QCOMPARE(image.pixel(0, y), shadow);
            QCOMPARE(image.pixel(right, y), light);
        }
    }

    // In the client area the frame stays open on the right: its last visible column holds no
    // highlight.
    void frameIsNotClosedInsideTheClientArea()
    {
        form_->ProgressBar1->SetPosition(100);
        QWidget *bar = form_->ProgressBar1->Widget();
        const QImage client = form_->Client()->grab().toImage();
        const QRgb light = bar->palette().color(QPalette::Light).rgb();
        const int lastColumn = client.width() - 1;
        const int statusTop = form_->StatusBar1->Widget()->y();
        for (int y = bar->y(); y < std::min(bar->geometry().bottom() + 1, statusTop); ++y)
            QVERIFY2(client.pixel(lastColumn, y) != light, qPrintable(QString::number(y)));
    }

    // A full bar's blocks leave one row of face above and below them, as they leave one column
    // at the left: they touched the bottom line and left a gap at the top.
    void blocksSitMidwayBetweenTheFrameLines()
    {
        form_->ProgressBar1->SetPosition(100);
        QWidget *bar = form_->ProgressBar1->Widget();
        const QImage image = bar->grab().toImage();
        const QRgb face = bar->palette().color(QPalette::Button).rgb();
        const QRgb block = bar->palette().color(QPalette::Highlight).rgb();
        int column = 0; // the first block's first column
        while (column < image.width() && image.pixel(column, image.height() / 2) != block)
            ++column;
        QCOMPARE(column, 2); // past the frame's line and one column of face
        QCOMPARE(image.pixel(column, 1), face);
        QCOMPARE(image.pixel(column, image.height() - 2), face);
        for (int y = 2; y < image.height() - 2; ++y)
            QCOMPARE(image.pixel(column, y), block);
    }
};

TIRVEL_UI_TEST_MAIN(ProgressBarTest)
#include "progress_bar_test.moc"
