#pragma once
#include <QString>

// A shared library opened at run time by its soname (RTLD_NOW | RTLD_LOCAL), for libraries the
// program can do without: they cost nothing at start-up, and a missing one is reported instead
// of stopping the loader. Closed with the object; the sound and speech tables keep theirs for
// the whole run, since those libraries start threads of their own.
class SharedLibrary
{
public:
    explicit SharedLibrary(const char *soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    // Why the library or the last symbol asked for could not be found; empty when nothing failed.
    QString error() const { return m_error; }

    // Sets function to the symbol's address, typed as the header declares it
    // (decltype(&::name)); false (function null, error() set) when it is missing.
    template<typename Function> bool resolve(Function &function, const char *name)
    {
        function = reinterpret_cast<Function>(address(name));
        return function != nullptr;
    }

private:
    void *address(const char *name);

    QString m_soname;
    void *m_handle = nullptr;
    QString m_error;
};
