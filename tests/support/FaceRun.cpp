/*
 * Runs test functions of the current program again in a child process that knows a single font.
 * addFaceRows supplies the rows; a FaceRun built inside the test reads its row, finds the
 * installed font file and prepares a temporary folder with a link to it and a fontconfig file. Run
 * starts the child under that configuration and judges it by exit status and printed output. The
 * family name travels in an environment variable, which ChosenFace reads back in the child.
 * Missing() has to be looked at before Run, since the constructor reports trouble there and
 * nowhere else.
 */
#include "FaceRun.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {
constexpr char kFaceVariable[] = "TIRVEL_TEST_FACE";

struct Face {
    const char *row;
    const char *family;
    const char *file;
    const char *package;
};

// What a fresh Debian system may resolve as the message font, and faces at the edges: Type 1
// Nimbus Sans has a negative leading (line spacing 16 px, height 17), the script face's ink
// reaches past its advance on both sides.
constexpr Face kFaces[] = {
    {"DejaVu Sans, wide", "DejaVu Sans", "DejaVuSans.ttf", "fonts-dejavu-core"},
    {"Liberation Sans, Arial's metrics", "Liberation Sans", "LiberationSans-Regular.ttf",
     "fonts-liberation2"},
    {"Nimbus Sans Type 1, negative leading", "Nimbus Sans", "NimbusSans-Regular.t1",
     "fonts-urw-base35"},
    {"Nimbus Sans Narrow, narrow", "Nimbus Sans Narrow", "NimbusSansNarrow-Regular.otf",
     "fonts-urw-base35"},
    {"Z003, ink beyond the advance", "Z003", "Z003-MediumItalic.otf", "fonts-urw-base35"},
};

// Looks below the fonts folder of each generic data location, in the order QStandardPaths lists
// them, and takes the first match at any depth. An empty result means the face is not installed.
QString installedFile(const QString &name)
{
    const QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("fonts"),
                                  QStandardPaths::LocateDirectory);
    for (const QString &folder : folders) {
        QDirIterator found(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
        if (found.hasNext())
            return found.next();
    }
    return {};
}

// The strong, prepended edit puts the family ahead of whatever a pattern asks for. The cache
// folder is the caller's, so the child does not share the user's font cache.
QString fontconfigFor(const QString &family, const QString &folder, const QString &cache)
{
    // The three-argument arg() fills all places in one pass, so a "%2" that happens to be in a
    // path is not replaced in turn.
    return QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>%3</string></edit>
  </match>
</fontconfig>
)")
        .arg(folder, cache, family.toHtmlEscaped());
}
} // namespace

// Belongs in a test's _data function. The column names and types have to match the QFETCH lines of
// the FaceRun constructor.
void addFaceRows()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("package");
    for (const Face &face : kFaces)
        QTest::newRow(face.row) << QString::fromLatin1(face.family)
                                << QString::fromLatin1(face.file)
                                << QString::fromLatin1(face.package);
}

// Needs a current data row, as QFETCH looks the columns up there. The first obstacle ends the
// preparation and leaves its reason in missing_.
FaceRun::FaceRun()
{
    QFETCH(QString, family);
    QFETCH(QString, file);
    QFETCH(QString, package);
    family_ = family;
    const QString installed = installedFile(file);
    if (installed.isEmpty()) {
        missing_ = QStringLiteral("%1 is not installed (package %2)").arg(file, package);
        return;
    }
    if (!dir_.isValid()) {
        missing_ = QStringLiteral("no temporary folder");
        return;
    }
    const QString folder = dir_.filePath(QStringLiteral("fonts"));
    QDir().mkpath(folder);
    // Linking the one file, rather than naming its folder in the configuration, keeps its
    // neighbours out: Nimbus Sans and Nimbus Sans Narrow come from the same package and must not
    // stand in for each other.
    QFile::link(installed, folder + u'/' + file);
    QFile config(dir_.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(
            fontconfigFor(family, folder, dir_.filePath(QStringLiteral("cache"))).toUtf8()) < 0)
        missing_ = QStringLiteral("cannot write %1").arg(config.fileName());
}

bool FaceRun::Run(const QStringList &functions, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"),
                       dir_.filePath(QStringLiteral("fonts.conf")));
    environment.insert(QString::fromLatin1(kFaceVariable), family_);
    // Inserted last, so the caller's values win over the inherited ones and over the two set
    // above.
    for (const QString &name : extra.keys())
        environment.insert(name, extra.value(name));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), functions);
    // Two minutes for the whole child. The exit status and code mean something only after the
    // process has finished, so a timeout or a failed start counts as a failure here.
    const bool finished = child.waitForFinished(120000);
    const QString output = QString::fromUtf8(child.readAll());
    bool passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // A child that skipped its checks would pass without having measured anything.
    for (const QString &function : functions) {
        // For "wraps" this finds "PASS   : SomeTest::wraps(row)" but not "SomeTest::wrapsTwice()",
        // because of the word boundary. One passing row is enough for a match; a failing row shows
        // in the exit code.
        const QRegularExpression ran(
            QStringLiteral("^PASS   : \\w+::%1\\b").arg(QRegularExpression::escape(function)),
            QRegularExpression::MultilineOption);
        passed = passed && ran.match(output).hasMatch();
    }
    passed = passed && !output.contains(QStringLiteral("\nSKIP   : "));
    if (!passed)
        for (const QString &line : output.split(u'\n'))
            if (line.startsWith(QLatin1String("FAIL!")) || line.startsWith(QLatin1String("SKIP")) ||
                line.startsWith(QLatin1String("   Loc:")) ||
                line.startsWith(QLatin1String("Totals")))
                qInfo("%s", qPrintable(line));
    return passed;
}

QString ChosenFace()
{
    return qEnvironmentVariable(kFaceVariable);
}

void runInRowFace(const QString &function)
{
    FaceRun face;
    // QSKIP returns from this function, so Run is not reached without a usable configuration.
    if (!face.Missing().isEmpty())
        QSKIP(qPrintable(face.Missing()));
    QVERIFY(face.Run({function}));
}
