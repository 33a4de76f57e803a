#include "ApplicationFixture.h"
#include "FaceRun.h"
#include "ShownText.h"
#include "form/MessageDialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

// The message box on its own, with texts the program's own messages do not exercise: what an
// escaped exception may carry. Laid out in each face of a table, whatever the machine has.
class MessageBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsInEveryFace_data() { addFaceRows(); }

    void holdsInEveryFace() { runInRowFace(QStringLiteral("textIsShownWhole")); }

    void textIsShownWhole_data()
    {
        if (ChosenFace().isEmpty())
            QSKIP("laid out in each face of the table by holdsInEveryFace");
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << QStringLiteral("Ошибка");
        QTest::newRow("many short words")
            << QStringLiteral("слово ").repeated(120) + QStringLiteral("конец");
        QTest::newRow("a web address is never split")
            << QStringLiteral("Новые версии программы вы всегда найдёте на ").repeated(3) +
                   QStringLiteral("http://tirvel.example.org/") +
                   QStringLiteral("каталог/").repeated(3);
        QTest::newRow("a path breaks only at blanks")
            << QStringLiteral("Нет файла /") +
                   QStringLiteral("очень_длинный_каталог/").repeated(12);
        QTest::newRow("hyphens and no-break spaces hold")
            << QStringLiteral("северо-западный Ковригин\u00a0С. ").repeated(30);
        QTest::newRow("a word wider than half the screen")
            << QStringLiteral("Нет файла ") + QStringLiteral("каталог").repeated(20);
        QTest::newRow("line breaks and blanks of its own")
            << QStringLiteral("Первая строка\n  вторая   строка\n\nчетвёртая строка ");
    }

    // Lines broken at blanks only, each as full as half the screen allows, and nothing cut.
    void textIsShownWhole()
    {
        QFETCH(QString, text);
        MessageDialog box(QStringLiteral("Program"), text, TMessageIcon::Error, nullptr);
        QCOMPARE(QFontInfo(box.TextLabel()->font()).family(), ChosenFace());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.Text(), text);
        verifyShownText(box, text);
    }
};

TIRVEL_UI_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
