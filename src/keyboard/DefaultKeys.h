#pragma once
#include <QStringList>

// The built-in keyboard used when the key definition file does not exist: 80 keys in the
// default column layout. Its text is the shipped "Keys-En.txt", compiled in as a resource.
namespace DefaultKeys {
QStringList lines();
}
