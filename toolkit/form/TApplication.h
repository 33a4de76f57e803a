#pragma once

#include "base/TObject.h"

#include <QString>

#include <memory>
#include <vector>

class QApplication;
class QWidget;
class TForm;

// The application object: one per process, created first. It fixes the application title from
// the program file's name, makes the platform ready (fonts, style), creates the forms, and runs
// the message loop. An exception that escapes an event handler is shown in an error box with the
// title as caption, and the loop goes on.
//
// The program takes no command line. Qt is given the program's name alone, so the options it
// would otherwise act on (-platform, -reverse, -stylesheet, -qwindowtitle…) are ignored like
// every other argument; the platform's environment variables still apply.
class TApplication : public TObject {
public:
    TApplication(int argc, char **argv);
    ~TApplication() override;

    // Nothing to prepare beyond what the constructor did; kept as the entry routine's first step.
    void Initialize();

    // Creates a form of the given class into `form`; the first form created is the main one.
    template <class Form> void CreateForm(Form *&form)
    {
        auto created = std::make_unique<Form>();
        form = created.get();
        AddForm(std::move(created));
    }

    // Shows the main form and runs the message loop until it closes; returns the exit code.
    int Run();

    // Returns `code` for main to return, or ends the process with it where the window system's
    // teardown is not safe (FinishProcess).
    int Finish(int code);

    QString Title() const { return title_; }
    TForm *MainForm() const;
    // The window a box opens over: the active one, or else the main form's.
    QWidget *BoxParent() const;

    // The error box for an exception that escaped an event handler.
    void ShowException(const QString &message);

    // File name, cut at the first full stop, lower case after its first character.
    static QString TitleFromFileName(const QString &path);

private:
    void AddForm(std::unique_ptr<TForm> form);

    // QApplication keeps a reference to its argument count and vector for its whole life.
    int qtArgc_ = 1;
    char *qtArgv_[2] = {};
    std::unique_ptr<QApplication> qt_;
    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication *Application;
