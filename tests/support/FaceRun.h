#pragma once

// Layout checks that must hold for whatever face the system resolves, run once per face of a
// fixed table with different metrics. Each row starts this test program again in a child
// process whose fontconfig configuration knows that one face and answers every family with it,
// so what a row measures does not depend on the fonts the machine has.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Adds the faces as rows, with the columns FaceRun reads.
void addFaceRows();

// The face of the current row, ready for a child process.
class FaceRun {
public:
    FaceRun();

    // Why the face cannot be used (not installed, say), or empty.
    QString Missing() const { return missing_; }

    // Runs the given test functions in a child laid out in the face, with extra environment.
    // True when each of them ran and passed; otherwise the child's failures and skips are
    // printed as the current test's messages.
    bool Run(const QStringList &functions, const QProcessEnvironment &extra = {});

private:
    QString family_;
    QString missing_;
    QTemporaryDir dir_;
};

// The body of a test's per-face function: runs `function` in a child laid out in the current row's
// face, and skips the row where the face cannot be used.
void runInRowFace(const QString &function);

// In a child started by FaceRun::Run: the family it lays text out in. Empty in the parent, where
// the checks that depend on the face have nothing fixed to measure.
QString ChosenFace();
