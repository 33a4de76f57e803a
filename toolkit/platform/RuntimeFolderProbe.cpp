#include "platform/RuntimeFolderProbe.h"

#include <QtGlobal>

#include <cstdlib>

namespace {
constexpr char kNowhere[] = "/dev/null";
} // namespace

RuntimeFolderProbe::RuntimeFolderProbe()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0')
        return;
    if (const char *temporary = std::getenv("TMPDIR"))
        temporaryFolder_ = temporary;
    redirected_ = setenv("TMPDIR", kNowhere, 1) == 0;
#endif
}

RuntimeFolderProbe::~RuntimeFolderProbe()
{
    if (!redirected_)
        return;
    // Qt's other threads by now (the X event reader) read no environment.
    if (temporaryFolder_)
        setenv("TMPDIR", temporaryFolder_->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

bool RuntimeFolderProbe::Explains(const QString &message) const
{
    return redirected_ && message.startsWith(QLatin1String("QStandardPaths: ")) &&
           message.contains(QLatin1String(kNowhere));
}
