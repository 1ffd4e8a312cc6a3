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

    // A table of the library's functions, filled by resolveAll(library, table); once filled,
    // neither the library nor the table is ever released, since these libraries start threads
    // of their own. Null when the library or one of the functions is missing; then missing + why
    // is written to the log.
    template<typename Table, typename ResolveAll>
    static const Table *keepTable(const char *soname, const QString &missing, ResolveAll resolveAll)
    {
        auto *library = new SharedLibrary(soname);
        auto *table = new Table;
        if (resolveAll(*library, *table))
            return table;
        logMissing(missing + library->error());
        delete table;
        delete library;
        return nullptr;
    }

private:
    static void logMissing(const QString &line);
    void *address(const char *name);

    QString m_soname;
    void *m_handle = nullptr;
    QString m_error;
};
