/*
 * Derives a stable identifier by hashing a seed, taken from the machine id file, else from the
 * fallback file, else from a new random UUID that is stored there.
 */
#include "InstallationId.h"

#include "core/SafeFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUuid>

QString InstallationId::compute(const QString &machineIdFile, const QString &fallbackFile)
{
    QByteArray seed;
    QFile machineId(machineIdFile);
    if (machineId.open(QIODevice::ReadOnly))
        seed = machineId.readAll().trimmed();
    if (seed.isEmpty()) {
        if (readRegularFile(fallbackFile, 4096, &seed))
            seed = seed.trimmed();
        if (seed.isEmpty()) {
            seed = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
            // The added newline is trimmed when the file is read again, so the seed stays the
            // same.
            writeFileSafely(fallbackFile, seed + '\n');
        }
    }
    // The salt keeps the value from matching the machine id's hash used by anything else.
    const QByteArray digest = QCryptographicHash::hash("clavimo-installation:" + seed, QCryptographicHash::Sha256);
    // Keeps the first 16 of 64 hex digits, that is 64 bits.
    return QString::fromLatin1(digest.toHex().left(16)).toUpper();
}
