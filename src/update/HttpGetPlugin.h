#pragma once
#include <QString>
#include <QStringList>

class HttpGetFactory;

// Finds and loads the network plugin once, on the first request: beside the executable first
// (a build tree or portable copy), then in the installed plugin folder. A plugin that is
// missing or does not load is told once in the log; every request then fails.
namespace HttpGetPlugin {
inline const QString kFileName = QStringLiteral("libclavimo_network.so");

// The loaded plugin, nullptr when it cannot be had.
HttpGetFactory *factory();

// The folders looked in, in order.
QStringList folders();
// Test hook: look in these folders instead (the default ones when empty), loading anew.
void setFolders(const QStringList &folders);
} // namespace HttpGetPlugin
