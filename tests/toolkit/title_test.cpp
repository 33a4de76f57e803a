/*
 * Runs TApplication::TitleFromFileName over a table of paths and compares the titles. The expected
 * titles follow one pattern: drop the directories, cut the rest at its first full stop, keep the
 * first letter as it is and put the others in lower case.
 */
#include "form/TApplication.h"

#include <QTest>

// The application title comes from the program file's name.
class TitleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "PROGRAM.EXE"
                                                   << "Program";
        // The cut is at the first full stop: cutting at the last would give calc.old.
        QTest::newRow("several full stops") << "calc.old.exe"
                                            << "calc";
        QTest::newRow("first letter keeps its case") << "xYZ.exe"
                                                     << "xyz";
        QTest::newRow("Unix path") << "/usr/local/bin/TIRVEL2"
                                   << "Tirvel2";
        QTest::newRow("Windows path") << "C:\\Program Files\\Tools\\MyCalc.Exe"
                                      << "Mycalc";
        // Directories have to go before the cut, or the full stop in app.d would end the name.
        QTest::newRow("full stop in a directory") << "/opt/app.d/Tirvel2"
                                                  << "Tirvel2";
        QTest::newRow("no extension") << "tirvel2"
                                      << "tirvel2";
        QTest::newRow("Cyrillic") << "/tmp/ПРОГРАММА.exe"
                                  << "Программа";
        QTest::newRow("nothing before the full stop") << ".hidden"
                                                      << "";
    }

    void fromFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFromFileName(path), title);
    }
};

// Runs without an application object.
QTEST_APPLESS_MAIN(TitleTest)
#include "title_test.moc"
