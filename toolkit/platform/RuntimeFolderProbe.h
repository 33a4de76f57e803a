#pragma once

#include <QString>

#include <optional>
#include <string>

// Qt 6.4, while it makes its application object, asks whether the program runs under Flatpak by
// looking for a file in the runtime folder. Where XDG_RUNTIME_DIR is unset, or names a folder Qt
// will not take (another user's, as after `su`), it makes $TMPDIR/runtime-$USER for that one
// question and leaves it behind; where it names a folder that is not there, it makes that one.
// Flatpak always sets XDG_RUNTIME_DIR to a folder of the user's, so in all these cases the answer
// is no, and the program keeps nothing in a runtime folder. While a RuntimeFolderProbe lives, then,
// Qt's temporary folder is /dev/null, under which nothing can be made, and a missing folder is not
// named: the question fails, with that answer, and the warnings Qt gives for it are the probe's
// doing. Qt 6.8 and 6.11 look for /.flatpak-info instead, and the probe does nothing there, nor
// where XDG_RUNTIME_DIR names a folder Qt takes. Make one before Qt's application object, on the
// one thread the process then has.
class RuntimeFolderProbe {
public:
    RuntimeFolderProbe();
    ~RuntimeFolderProbe();

    RuntimeFolderProbe(const RuntimeFolderProbe &) = delete;
    RuntimeFolderProbe &operator=(const RuntimeFolderProbe &) = delete;

    // Whether Qt printed `message` only because its temporary folder is /dev/null.
    bool Explains(const QString &message) const;

private:
    bool redirected_ = false;
    std::optional<std::string> temporaryFolder_;
    std::optional<std::string> runtimeFolder_;
};
