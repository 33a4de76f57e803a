#include "Resources.h"
#include "TIcon.h"
#include "TIconSet.h"
#include "TImage.h"
#include "UiFixture.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

namespace {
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

// A pixmap keeps its pixels premultiplied; compare in that form, so soft edges round alike.
QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage doubleDensityPicture()
{
    TJPEGImage picture;
    picture.LoadFromBytes(PictureJpegDoubleDensity());
    return picture.Image();
}
} // namespace

// The window on screens of one and two device pixels per logical pixel (the test's offscreen
// configuration has one of each, side by side): the icon sizes it offers, and the picture it
// shows, which follows the window from one screen to the other.
class HighDensityTest : public WindowTest {
    Q_OBJECT

private:
    void moveToScreenWithRatio(qreal ratio)
    {
        QScreen *screen = screenWithRatio(ratio);
        QVERIFY(screen);
        form_->Window()->move(screen->geometry().topLeft() + QPoint(171, 87));
        QTRY_COMPARE(form_->Window()->devicePixelRatioF(), ratio);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(screenWithRatio(1) && screenWithRatio(2),
                 "needs the offscreen configuration with screens of ratio 1 and 2");
    }

    void windowOffersFourIconSizes()
    {
        const QIcon icon = form_->Window()->windowIcon();
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        // At 32 px it is the 16-colour icon itself, not a larger size scaled down; at 32 logical
        // pixels on a screen of twice the density, the 64-px drawing, not the 32 blown up.
        const auto shown = [&icon](qreal ratio) {
            return premultiplied(icon.pixmap(QSize(32, 32), ratio).toImage());
        };
        QCOMPARE(shown(1), premultiplied(DecodeIcoImage(FormIcon())));
        QImage sharp = premultiplied(DecodeTrueColourIcoImage(FormIcon64()));
        sharp.setDevicePixelRatio(2);
        QCOMPARE(shown(2), sharp);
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
    // per picture pixel: the 213 x 198 picture at 1x, its 426 x 396 copy at 2x. The strip to
    // the right of it shows the window's colour.
    void pictureFitsTheScreen()
    {
        QFETCH(QList<qreal>, screens);
        for (const qreal ratio : screens)
            moveToScreenWithRatio(ratio);
        const int ratio = int(screens.last());

        const QImage grabbed = form_->Image2->Widget()->grab().toImage();
        QCOMPARE(grabbed.devicePixelRatio(), qreal(ratio));
        QCOMPARE(grabbed.size(), QSize(221, 197) * ratio);
        const QImage shown = pixels(grabbed);
        const QImage picture =
            pixels(ratio == 1 ? form_->Image2->Picture().Image() : doubleDensityPicture());
        QCOMPARE(picture.size(), QSize(213, 198) * ratio);

        const QRect visible(0, 0, 213 * ratio, 197 * ratio);
        QCOMPARE(shown.copy(visible), picture.copy(visible));
        const QColor ground = form_->Client()->palette().color(QPalette::Window);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = visible.width(); x < shown.width(); ++x)
                QCOMPARE(shown.pixelColor(x, y), ground);
    }
};

TIRVEL_UI_TEST_MAIN(HighDensityTest)
#include "high_density_test.moc"
