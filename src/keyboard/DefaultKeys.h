#pragma once
#include <QStringList>

// The built-in keyboard used when the key definition file does not exist: 80 keys in the
// default column layout, compiled in from DefaultKeys.txt. It is the table earlier versions
// shipped as "Keys-En.txt"; the shipped file now holds the 70 keys that fit the default grid.
namespace DefaultKeys {
QStringList lines();
}
