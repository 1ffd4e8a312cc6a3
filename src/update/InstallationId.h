#pragma once
#include <QString>

// An identifier of this installation that reveals nothing about the machine: a salted hash of
// the machine id, or a random id kept in the program folder where the system has none.
namespace InstallationId {
QString compute(const QString &machineIdFile = QStringLiteral("/etc/machine-id"),
                const QString &fallbackFile = QStringLiteral("clavimo.id"));
}
