#include "TestFiles.h"
#include "UiFixture.h"
#include "controls/TImage.h"
#include "images/IcoDecoder.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

namespace {
// A pixmap keeps its pixels premultiplied; compare in that form, so soft edges round alike.
QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

// The window's own resources at twice the density, on the test's offscreen screens of ratio 1
// and 2: the icon sizes it offers, and the picture's copy where the window moves to the denser
// screen. How the picture control chooses and places its image is the toolkit's image test.
class HighDensityTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void windowOffersFourIconSizes()
    {
        QCOMPARE(form_->Window()->windowIcon().availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        const QIcon icon = form_->Window()->windowIcon();
        // At 32 px it is the 16-colour icon itself, not a larger size scaled down; at 32 logical
        // pixels on a screen of twice the density, the 64-px drawing, not the 32 blown up.
        const auto shown = [&icon](qreal ratio) {
            return premultiplied(icon.pixmap(QSize(32, 32), ratio).toImage());
        };
        QCOMPARE(shown(1), premultiplied(DecodeIcoImage(bytesOf(resourceFile("form.ico")))));
        QImage sharp = premultiplied(DecodeIcoImage(bytesOf(resourceFile("form-64.ico"))));
        sharp.setDevicePixelRatio(2);
        QCOMPARE(shown(2), sharp);
        QCOMPARE(premultiplied(icon.pixmap(QSize(16, 16), 1).toImage()),
                 premultiplied(DecodeIcoImage(bytesOf(resourceFile("form-16.ico")))));
    }

    void pictureCopyOnTheDenserScreen()
    {
        QScreen *dense = nullptr;
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->devicePixelRatio() == 2)
                dense = screen;
        QVERIFY2(dense, "needs the offscreen configuration with a screen of ratio 2");
        form_->Window()->move(dense->geometry().topLeft() + QPoint(171, 87));
        QTRY_COMPARE(form_->Window()->devicePixelRatioF(), 2.0);

        TJPEGImage copy;
        copy.LoadFromBytes(bytesOf(resourceFile("picture-2x.jpg")));
        const QRect visible(0, 0, 426, 394);
        QImage shown =
            form_->Image2->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown.copy(visible),
                 copy.Image().convertToFormat(QImage::Format_RGB32).copy(visible));
    }
};

TIRVEL_UI_TEST_MAIN(HighDensityTest)
#include "high_density_test.moc"
