#include "form/TApplication.h"

#include "controls/ApplicationStyle.h"
#include "platform/AccessibleScreenPixels.h"
#include "platform/BridgeNotices.h"
#include "platform/QtStartWatch.h"
#include "platform/QtThreadsFirst.h"
#include "platform/QuickExit.h"
#include "platform/RuntimeFolderProbe.h"
#include "platform/SessionBus.h"
#include "platform/StartFolder.h"

#include "base/CallEvent.h"
#include "base/TFont.h"
#include "form/MessageDialog.h"
#include "form/TForm.h"

#include <QApplication>
#include <QMainWindow>

TApplication *Application = nullptr;

namespace {
// Catches what a handler lets escape around every event Qt delivers, as a last line behind
// CallEvent; letting it unwind through Qt's own frames would leave them half done.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool handled = false;
        RunGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

void showEscapedException(const QString &message)
{
    if (Application)
        Application->ShowException(message);
}
} // namespace

namespace {
char *programName(int argc, char **argv)
{
    static char fallback[] = "Tirvel2";
    return argc > 0 && argv[0] ? argv[0] : fallback;
}

// Qt's application object, made out of the folder the program was started from, so that a
// session without a bus or a runtime folder gets none launched or made, and so that a start that
// cannot go on ends with one line instead of an abort or a hang (QtStartWatch.h).
std::unique_ptr<QApplication> startQt(int &argc, char **argv)
{
    LeaveStartFolder();
    KeepSessionBusFromLaunching();
    const RuntimeFolderProbe runtimeFolder;
    const QtStartWatch watch(&runtimeFolder);
    return std::make_unique<GuardedApplication>(argc, argv);
}
} // namespace

TApplication::TApplication(int argc, char **argv)
    : qtArgv_{programName(argc, argv), nullptr}
    , qt_(startQt(qtArgc_, qtArgv_))
{
    QuietHarmlessBridgeWarnings();
    Application = this;
    SetExceptionReport(showEscapedException);
    StartQtThreadsFirst(ReportAccessibleExtentsInScreenPixels);
    QApplication::setStyle(new ApplicationStyle);
    title_ = TitleFromFileName(QCoreApplication::applicationFilePath());
    QGuiApplication::setDesktopFileName(QStringLiteral(TIRVEL_DESKTOP_ID));
    RegisterSubstituteFaces();
    NameSystemFontFamily();
}

TApplication::~TApplication()
{
    forms_.clear();
    SetExceptionReport(nullptr);
    Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    forms_.push_back(std::move(form));
}

TForm *TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

int TApplication::Run()
{
    // Again, now that the controls have installed their accessibility factories.
    ReportAccessibleExtentsInScreenPixels();
    if (TForm *main = MainForm())
        main->Show();
    return Finish(QApplication::exec());
}

int TApplication::Finish(int code)
{
    return FinishProcess(code);
}

QWidget *TApplication::BoxParent() const
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const TForm *main = MainForm();
    return main ? main->Window() : nullptr;
}

void TApplication::ShowException(const QString &message)
{
    MessageDialog box(title_, message, TMessageIcon::Error, BoxParent());
    box.exec();
}

QString TApplication::TitleFromFileName(const QString &path)
{
    // Either separator ends a directory, whichever system the path came from.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}
