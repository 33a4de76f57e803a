#include "ApplicationFixture.h"
#include "controls/TProgressBar.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

namespace {
// A bar like the window's, alone in a shown window, with its paints counted.
struct Fixture : QObject {
    Fixture()
    {
        window.resize(620, 40);
        bar = std::make_unique<TProgressBar>(&window);
        bar->SetBounds({0, 10, 603, 11});
        bar->Widget()->installEventFilter(this);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) ||
            !QTest::qWaitFor([this] { return paints > 0; }))
            qWarning("progress bar window not painted");
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    QWidget window;
    std::unique_ptr<TProgressBar> bar;
    int paints = 0;
};
} // namespace

// A handler that holds the thread sees the bar advance: each step forward is painted before
// SetPosition returns. A step back, which ends such a run, is painted once the event loop runs.
class ProgressBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void advancePaintsAtOnce()
    {
        Fixture f;
        for (int position = 1; position <= 100; position += 33) {
            const int before = f.paints;
            f.bar->SetPosition(position);
            QCOMPARE(f.paints, before + 1);
            QCOMPARE(f.bar->Position(), position);
        }
    }

    void stepBackPaintsWhenTheLoopRuns()
    {
        Fixture f;
        f.bar->SetPosition(100);
        const int before = f.paints;
        f.bar->SetPosition(0);
        QCOMPARE(f.bar->Position(), 0);
        QCOMPARE(f.paints, before);
        QVERIFY(f.bar->Widget()->updatesEnabled());
        QTRY_COMPARE(f.paints, before + 1);
    }
};

TIRVEL_UI_TEST_MAIN(ProgressBarTest)
#include "progress_bar_test.moc"
