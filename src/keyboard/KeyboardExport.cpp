#include "KeyboardExport.h"

#include "core/SafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>

namespace {

// A bitmap as this export writes it: "BM", then the whole file's size in the header. Anything
// else at a state file's name (the user's document, a FIFO, a folder) is not written over.
bool mayReplace(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    const QByteArray header = file.read(6);
    return header.size() == 6 && header.startsWith("BM")
        && qFromLittleEndian<quint32>(header.constData() + 2) == quint64(file.size());
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

QString KeyboardExport::stateFileName(const QString &baseName, int state)
{
    QString name = baseName;
    return name.replace(QLatin1Char('.'), QString::number(state) + QLatin1Char('.'));
}

QStringList KeyboardExport::exportStateImages(const std::array<QImage, 4> &stateImages, const QString &baseName)
{
    QStringList failed;
    for (int k = 0; k < 4; ++k) {
        const QString name = stateFileName(baseName, k);
        const QImage &image = stateImages[size_t(k)];
        const QByteArray bytes = image.isNull() ? QByteArray() : bmpBytes(image);
        // Written whole through a temporary file, so a refused or failed write leaves what was there.
        if (bytes.isEmpty() || !mayReplace(name) || !writeFileSafely(name, bytes))
            failed << name;
    }
    return failed;
}
