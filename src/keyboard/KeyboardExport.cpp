#include "KeyboardExport.h"

#include <QImageWriter>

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
        QImageWriter writer(name, "BMP");
        if (stateImages[size_t(k)].isNull() || !writer.write(stateImages[size_t(k)]))
            failed << name;
    }
    return failed;
}
