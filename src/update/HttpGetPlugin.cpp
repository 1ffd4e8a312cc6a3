/*
 * Finds the network plugin in a list of folders, loads it and keeps the resulting factory for
 * later calls. All functions share one State: factory() fills it on its first call, and setFolders
 * clears it so that the next call searches again.
 */
#include "HttpGetPlugin.h"

#include "HttpGet.h"
#include "core/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

struct State {
    QStringList folders;
    // Set even when loading fails, so a failure is neither retried nor logged again until
    // setFolders is called.
    bool tried = false;
    HttpGetFactory *factory = nullptr;
};

State &state()
{
    static State instance;
    return instance;
}

HttpGetFactory *load(const QStringList &folders)
{
    // This reason stands only if no folder holds the file; a file that fails to load replaces it
    // with the loader's own error.
    QString reason = QStringLiteral("not found in %1").arg(folders.join(QStringLiteral(", ")));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(HttpGetPlugin::kFileName);
        if (!QFileInfo::exists(path))
            continue;
        // The loader stays loaded for the rest of the process, as the requests it makes do.
        auto *loader = new QPluginLoader(path);
        // The cast also gives null for a plugin that loads but does not offer this interface.
        if (auto *factory = qobject_cast<HttpGetFactory *>(loader->instance()))
            return factory;
        reason = loader->errorString();
        delete loader;
        break; // a plugin that is there but broken is not replaced by an older installed one
    }
    WriteLog(QStringLiteral("The update service cannot be asked: the network plugin %1 did not load (%2)")
                 .arg(HttpGetPlugin::kFileName, reason));
    return nullptr;
}

} // namespace

QStringList HttpGetPlugin::folders()
{
    if (!state().folders.isEmpty())
        return state().folders;
    const QString executableDir = QCoreApplication::applicationDirPath();
    // cleanPath folds the path: /usr/bin/../lib, for example, becomes /usr/lib.
    return {executableDir, QDir::cleanPath(executableDir + QStringLiteral("/" CLAVIMO_RELATIVE_PLUGIN_DIR))};
}

HttpGetFactory *HttpGetPlugin::factory()
{
    State &s = state();
    if (!s.tried) {
        s.tried = true;
        s.factory = load(folders());
    }
    return s.factory;
}

void HttpGetPlugin::setFolders(const QStringList &folders)
{
    State &s = state();
    s.folders = folders;
    s.tried = false;
    s.factory = nullptr;
}
