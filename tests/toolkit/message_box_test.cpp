#include "ApplicationFixture.h"
#include "MessageDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The message box on its own, with texts the program's own messages do not exercise: what an
// escaped exception may carry.
class MessageBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textIsNeverCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << QStringLiteral("Ошибка");
        QTest::newRow("many short words")
            << QStringLiteral("слово ").repeated(120) + QStringLiteral("конец");
        QTest::newRow("a path that breaks at its slashes")
            << QStringLiteral("Нет файла /") +
                   QStringLiteral("очень_длинный_каталог/").repeated(12);
        QTest::newRow("a word wider than half the screen")
            << QStringLiteral("Нет файла ") + QStringLiteral("каталог").repeated(20);
        QTest::newRow("line breaks of its own")
            << QStringLiteral("Первая строка\nвторая строка\n\nчетвёртая строка");
    }

    // Every line of the text, wrapped at the label's width, fits inside the label; a text wider
    // than half the screen is wrapped to no more than that unless one word alone is wider.
    void textIsNeverCut()
    {
        QFETCH(QString, text);
        MessageDialog box(QStringLiteral("Program"), text, TMessageIcon::Error, nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QLabel *label = box.TextLabel();
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text);
        QVERIFY2(
            needed.width() <= label->width(),
            qPrintable(
                QStringLiteral("%1 px of text in %2").arg(needed.width()).arg(label->width())));
        QVERIFY2(
            needed.height() <= label->height(),
            qPrintable(
                QStringLiteral("%1 px of text in %2").arg(needed.height()).arg(label->height())));
        QVERIFY(box.rect().contains(label->geometry()));
        QVERIFY(label->geometry().bottom() < box.OkButton()->geometry().top());

        int widestWord = 0;
        for (const QString &line : text.split(u'\n'))
            for (const QString &word : line.split(u' '))
                widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
        const int half = box.screen()->geometry().width() / 2;
        QVERIFY(label->width() <= std::max(half, widestWord + 1));
    }
};

TIRVEL_UI_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
