#include "SharedLibrary.h"

#include "core/Log.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char *soname)
    : m_soname(QString::fromLocal8Bit(soname))
{
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *reason = dlerror();
        m_error = reason ? QString::fromLocal8Bit(reason) : m_soname + QStringLiteral(": cannot be opened");
    }
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void *SharedLibrary::address(const char *name)
{
    if (!m_handle)
        return nullptr; // error() still says why the library did not open
    // A symbol may be null by right: only dlerror tells a failure.
    dlerror();
    void *found = dlsym(m_handle, name);
    const char *reason = dlerror();
    if (reason || !found) {
        m_error = reason ? QString::fromLocal8Bit(reason)
                         : m_soname + QStringLiteral(": ") + QLatin1String(name) + QStringLiteral(" is null");
        return nullptr;
    }
    return found;
}

void SharedLibrary::logMissing(const QString &line)
{
    WriteLog(line);
}
