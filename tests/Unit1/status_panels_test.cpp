#include "FaceRun.h"
#include "UiFixture.h"
#include "controls/TStatusBar.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

// The status panels in each face a fresh system may have as its font, whatever the machine has:
// each row runs the window again in a child whose font configuration knows only that face, so the
// system font, and with it the status bar's, is that face at the system's size.
class StatusPanelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsInEveryFace_data() { addFaceRows(); }

    void holdsInEveryFace() { runInRowFace(QStringLiteral("panelsShowTheirWholeText")); }

    // Every panel, at its stored width, shows its whole text in the system's face: no ellipsis,
    // and so no tooltip standing in for the text.
    void panelsShowTheirWholeText()
    {
        if (ChosenFace().isEmpty())
            QSKIP("laid out in each face of the table by holdsInEveryFace");
        const std::unique_ptr<TTirvel2> form = showTirvel2();
        const TStatusBar *bar = form->StatusBar1;
        QCOMPARE(QFontInfo(QApplication::font()).family(), ChosenFace());
        for (int i = 0; i < bar->Panels().size(); ++i) {
            QLabel *panel = bar->PanelLabel(i);
            QCOMPARE(QFontInfo(panel->font()).family(), ChosenFace());
            panel->grab(); // a panel decides what it shows as it draws
            const qreal needed = QFontMetricsF(panel->font()).horizontalAdvance(panel->text());
            const int room = panel->contentsRect().width() - panel->indent();
            QVERIFY2(needed <= room && panel->toolTip().isEmpty(),
                     qPrintable(QStringLiteral("panel %1, %2 px wide: \"%3\" needs %4 px of %5")
                                    .arg(i)
                                    .arg(panel->width())
                                    .arg(panel->text())
                                    .arg(needed)
                                    .arg(room)));
        }
        QCOMPARE(bar->PanelRect(0).width(), 100);
    }
};

TIRVEL_UI_TEST_MAIN(StatusPanelsTest)
#include "status_panels_test.moc"
