/*
 * Compares the text from calc::resultLine byte for byte with expected UTF-8 lines, for chosen
 * numbers and for the default dose.
 */
#include "dose.h"
#include "result_line.h"

#include <QTest>

// The expected lines are u8 literals, UTF-8 by the language's rule whatever the compiler's
// character set, so the comparison is of exact bytes.
namespace {
// char8_t is a type of its own, so the cast is needed to reach the QByteArray constructor, which
// copies up to the terminating zero.
QByteArray utf8(const char8_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}
} // namespace

class ResultLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void degreeSignIsU00B0();
    void defaultsLine();
};

void ResultLineTest::text_data()
{
    QTest::addColumn<qint64>("grams");
    QTest::addColumn<int>("strength");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("defaults") << qint64(193) << 40
                              << utf8(u8"193 граммов при крепкости напитка 40°");
    QTest::newRow("strength 4, one digit")
        << qint64(17264) << 4 << utf8(u8"17264 граммов при крепкости напитка 4°");
    QTest::newRow("strength 96") << qint64(24) << 96
                                 << utf8(u8"24 граммов при крепкости напитка 96°");
    QTest::newRow("no grouping in long numbers")
        << qint64(1234567) << 40 << utf8(u8"1234567 граммов при крепкости напитка 40°");
}

void ResultLineTest::text()
{
    QFETCH(qint64, grams);
    QFETCH(int, strength);
    QFETCH(QByteArray, line);
    QCOMPARE(QByteArray::fromStdString(calc::resultLine(grams, strength)), line);
}

void ResultLineTest::degreeSignIsU00B0()
{
    const std::string line = calc::resultLine(193, 4);
    // The subtraction below is unsigned; on a line shorter than three bytes it would wrap round
    // and substr would throw.
    QVERIFY(line.size() > 3);
    // The last three bytes are the digit and the two-byte sign. Written as escapes, they do not
    // depend on how this source is encoded.
    QCOMPARE(QByteArray::fromStdString(line.substr(line.size() - 3)), QByteArray("4\xC2\xB0"));
}

void ResultLineTest::defaultsLine()
{
    // Joins the real calculation to the formatting, where the rows above pass the grams in ready
    // made.
    QCOMPARE(QByteArray::fromStdString(calc::resultLine(calc::doseGrams({}), 40)),
             utf8(u8"193 граммов при крепкости напитка 40°"));
}

QTEST_APPLESS_MAIN(ResultLineTest)
#include "result_line_test.moc"
