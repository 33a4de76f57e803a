#include "ApplicationFixture.h"
#include "TestFiles.h"
#include "controls/TImage.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
QImage decoded(const QByteArray &jpeg)
{
    TJPEGImage picture;
    picture.LoadFromBytes(bytesOf(jpeg));
    return picture.Image();
}

QScreen *screenWithRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Pixels only: the device pixel ratio a grab carries is checked on its own.
QImage pixels(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1);
    return out;
}

// A picture control as the window's: 221 x 197 for a 213 x 198 picture, on a window that starts
// on the screen of ratio 1.
struct Fixture {
    explicit Fixture(QByteArray doubleDensity)
        : doubleDensityStream(std::move(doubleDensity))
    {
        window.setFixedSize(240, 220);
        image = std::make_unique<TImage>(&window);
        image->SetBounds({8, 8, 221, 197});
        TJPEGImage picture;
        picture.LoadFromBytes(bytesOf(resourceFile("picture.jpg")));
        image->SetPicture(picture);
        image->SetHighDensityPicture(bytesOf(doubleDensityStream));
        window.move(screenWithRatio(1)->geometry().topLeft() + QPoint(100, 100));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("picture window not exposed");
    }

    bool moveToScreenWithRatio(qreal ratio)
    {
        window.move(screenWithRatio(ratio)->geometry().topLeft() + QPoint(100, 100));
        return QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; });
    }

    QImage shown() const { return image->Widget()->grab().toImage(); }
    QColor ground() const { return window.palette().color(QPalette::Window); }

    QByteArray doubleDensityStream;
    QWidget window;
    std::unique_ptr<TImage> image;
};
} // namespace

// The picture on screens of one and two device pixels per logical pixel (the test's offscreen
// configuration has one of each, side by side): which image shows, where, and at what size, as
// the window moves between them.
class ImageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(screenWithRatio(1) && screenWithRatio(2),
                 "needs the offscreen configuration with screens of ratio 1 and 2");
    }

    void pictureFitsTheScreen_data()
    {
        QTest::addColumn<QList<qreal>>("screens"); // the ratios of the screens visited, in turn
        QTest::newRow("1x") << QList<qreal>{1};
        QTest::newRow("2x") << QList<qreal>{2};
        QTest::newRow("moved from 2x to 1x") << QList<qreal>{2, 1};
        QTest::newRow("moved from 2x to 1x and back to 2x") << QList<qreal>{2, 1, 2};
    }

    // 213 x 197 logical pixels of the picture show from the control's corner, one device pixel
    // per picture pixel: the 213 x 198 picture at 1x, its 426 x 396 copy at 2x. The strip to the
    // right of it shows the window's colour.
    void pictureFitsTheScreen()
    {
        QFETCH(QList<qreal>, screens);
        Fixture f(resourceFile("picture-2x.jpg"));
        for (const qreal ratio : screens)
            QVERIFY(f.moveToScreenWithRatio(ratio));
        const int ratio = int(screens.last());

        const QImage grabbed = f.shown();
        QCOMPARE(grabbed.devicePixelRatio(), qreal(ratio));
        QCOMPARE(grabbed.size(), QSize(221, 197) * ratio);
        const QImage shown = pixels(grabbed);
        const QImage picture =
            pixels(ratio == 1 ? f.image->Picture().Image() : decoded(f.doubleDensityStream));
        QCOMPARE(picture.size(), QSize(213, 198) * ratio);

        const QRect visible(0, 0, 213 * ratio, 197 * ratio);
        QCOMPARE(shown.copy(visible), picture.copy(visible));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = visible.width(); x < shown.width(); ++x)
                QCOMPARE(shown.pixelColor(x, y), f.ground());
    }

    // A copy that cannot stand in for the picture is left out with a warning, and the picture
    // itself shows instead, over the same 213 x 197 logical pixels.
    void unusableCopyLeavesThePicture_data()
    {
        const QByteArray copy = resourceFile("picture-2x.jpg");
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<QString>("warning");
        QTest::newRow("damaged") << copy.left(copy.size() / 2) << "Premature end";
        QTest::newRow("not twice the size") << resourceFile("picture.jpg") << "is not twice";
    }

    void unusableCopyLeavesThePicture()
    {
        QFETCH(QByteArray, copy);
        QFETCH(QString, warning);
        Fixture f(copy);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QVERIFY(f.moveToScreenWithRatio(2));
        const QImage shown = pixels(f.shown());
        QCOMPARE(shown.size(), QSize(442, 394));

        // The picture's white ground reaches the last visible device pixel, the window's colour
        // starts right after it.
        const QColor picture = f.image->Picture().Image().pixelColor(212, 196);
        QCOMPARE(picture, QColor(Qt::white));
        QCOMPARE(shown.pixelColor(425, 393), picture);
        QCOMPARE(shown.pixelColor(426, 393), f.ground());
    }
};

TIRVEL_UI_TEST_MAIN(ImageTest)
#include "image_test.moc"
