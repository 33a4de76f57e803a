#include "TApplication.h"

#include "ApplicationStyle.h"
#include "QuickExit.h"
#include "WaylandToplevel.h"
#include "platform/QtStartWatch.h"
#include "platform/RuntimeFolderProbe.h"
#include "platform/SessionBus.h"

#include "TFont.h"
#include "TForm.h"
#include "TIconSet.h"
#include "TMessageBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QResource>

#include <exception>
#include <span>
#include <vector>

TApplication *Application = nullptr;

namespace {
template <class Handler> void guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        Application->ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        Application->ShowException(QStringLiteral("Unknown exception"));
    }
}

// Catches what a handler lets escape around every event Qt delivers, as a last line behind
// CallEvent; letting it unwind through Qt's own frames would leave them half done.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool handled = false;
        guarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

// The program's icon resource, when it has one, is the application's icon: the one a message
// box or a window without an icon of its own shows. It comes at each size the program carries
// (MAINICON.ico is the 32-px one), so a box's title bar or task-bar entry at another size or
// density gets one drawn for it.
void loadApplicationIcon()
{
    std::vector<std::span<const std::byte>> sizes;
    for (const char *name :
         {":/MAINICON-16.ico", ":/MAINICON.ico", ":/MAINICON-48.ico", ":/MAINICON-64.ico"}) {
        const QResource icon(QString::fromLatin1(name));
        if (icon.isValid() && icon.compressionAlgorithm() == QResource::NoCompression)
            sizes.push_back(
                {reinterpret_cast<const std::byte *>(icon.data()), std::size_t(icon.size())});
    }
    if (!sizes.empty())
        QApplication::setWindowIcon(DecodeIcoSet(sizes));
}
} // namespace

void CallEvent(const TNotifyEvent &event, TObject *sender)
{
    if (event)
        guarded([&] { event(sender); });
}

void CallEvent(const TKeyPressEvent &event, TObject *sender, QChar &key)
{
    if (event)
        guarded([&] { event(sender, key); });
}

namespace {
char *programName(int argc, char **argv)
{
    static char fallback[] = "Tirvel2";
    return argc > 0 && argv[0] ? argv[0] : fallback;
}

// Qt's application object, made so that a session without a bus or a runtime folder gets none
// launched or made, and a start that cannot go on ends with one line instead of an abort or a
// hang (QtStartWatch.h).
std::unique_ptr<QApplication> startQt(int &argc, char **argv)
{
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
    Application = this;
    QApplication::setStyle(new ApplicationStyle);
    title_ = TitleFromFileName(QCoreApplication::applicationFilePath());
    QGuiApplication::setDesktopFileName(QStringLiteral(TIRVEL_DESKTOP_ID));
    RegisterSubstituteFaces();
    NameSystemFontFamily();
}

TApplication::~TApplication()
{
    forms_.clear();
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
    if (TForm *main = MainForm())
        main->Show();
    return Finish(QApplication::exec());
}

int TApplication::Finish(int code)
{
    if (OnWayland())
        QuickExit(code);
    return code;
}

void TApplication::EnsureIcon()
{
    if (!iconLoaded_) {
        iconLoaded_ = true;
        loadApplicationIcon();
    }
}

void TApplication::ShowException(const QString &message)
{
    ShowMessageBox(message, TMessageIcon::Error);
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
