#include "platform/RuntimeFolderProbe.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kNowhere[] = "/dev/null";

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What Qt asks of the folder XDG_RUNTIME_DIR names before it takes it: a folder of this user's
// that no one else may enter.
bool usableRuntimeFolder(const char *runtime)
{
    struct stat status;
    return runtime != nullptr && *runtime != '\0' && stat(runtime, &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
}

bool missingFolder(const char *runtime)
{
    struct stat status;
    return runtime != nullptr && *runtime != '\0' && stat(runtime, &status) != 0 && errno == ENOENT;
}
#endif

void restore(const char *name, const std::optional<std::string> &value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}
} // namespace

RuntimeFolderProbe::RuntimeFolderProbe()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (usableRuntimeFolder(runtime))
        return;
    // A folder that is not there Qt would make where XDG_RUNTIME_DIR names it.
    if (missingFolder(runtime)) {
        runtimeFolder_ = runtime;
        unsetenv("XDG_RUNTIME_DIR");
    }
    if (const char *temporary = std::getenv("TMPDIR"))
        temporaryFolder_ = temporary;
    redirected_ = setenv("TMPDIR", kNowhere, 1) == 0;
#endif
}

RuntimeFolderProbe::~RuntimeFolderProbe()
{
    // Qt's other threads by now (the X event reader) read no environment.
    if (runtimeFolder_)
        setenv("XDG_RUNTIME_DIR", runtimeFolder_->c_str(), 1);
    if (redirected_)
        restore("TMPDIR", temporaryFolder_);
}

bool RuntimeFolderProbe::Explains(const QString &message) const
{
    return redirected_ && message.startsWith(QLatin1String("QStandardPaths: ")) &&
           message.contains(QLatin1String(kNowhere));
}
