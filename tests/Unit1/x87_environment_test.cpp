#include "UiFixture.h"

#include "controls/TLabel.h"
#include "x87_control.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

// The x87 control word as code loaded into the process can leave it (a platform theme, an input
// method, a GTK module): before main, a constructor unmasks the exception that
// TIRVEL_TEST_UNMASKED_X87 names, or every one of them where it names none.
namespace {
struct X87Exception {
    const char *name;
    unsigned short mask;
};
constexpr X87Exception kExceptions[] = {{"invalid", 0x01},     {"denormal", 0x02},
                                        {"zero-divide", 0x04}, {"overflow", 0x08},
                                        {"underflow", 0x10},   {"precision", 0x20}};

unsigned short unmaskedBeforeMain = 0;

__attribute__((constructor)) void unmaskExceptions()
{
    const char *named = std::getenv("TIRVEL_TEST_UNMASKED_X87");
    for (const X87Exception &exception : kExceptions)
        if (named == nullptr || std::strcmp(named, exception.name) == 0)
            unmaskedBeforeMain |= exception.mask;
    const auto control = static_cast<unsigned short>(calc::x87ControlWord() & ~unmaskedBeforeMain);
    calc::setX87ControlWord(control);
}
} // namespace

class X87EnvironmentTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(unmaskedBeforeMain != 0, "TIRVEL_TEST_UNMASKED_X87 names no x87 exception");
    }

    // The calculation gives the line of the standard environment, and the thread has the control
    // word it had before, the unmasked exceptions still unmasked.
    void resultLineExactAndControlWordKept()
    {
        const unsigned short before = calc::x87ControlWord();
        QCOMPARE(before & unmaskedBeforeMain, 0);
        pressKey(*form_, Qt::Key_Return);
        QCOMPARE(form_->Label3->Caption(), QStringLiteral("193 граммов при крепкости напитка 40°"));
        QCOMPARE(calc::x87ControlWord(), before);
    }
};

TIRVEL_UI_TEST_MAIN(X87EnvironmentTest)
#include "x87_environment_test.moc"
