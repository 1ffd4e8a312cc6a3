#include "SwitchKeys.h"

#include "core/Fields.h"
#include "settings/SettingsStore.h"

void SwitchKeys::parse(const QString &selectKeys, const QString &arrowKeys, QChar separator, QStringList *skipped)
{
    SelectKeys.reset();
    // The last character does not count: "32#13##" has two fields, "32#" none.
    const int fields = int(selectKeys.left(selectKeys.size() - 1).count(separator));
    // Split once: taking field k by a scan from the start each time is quadratic.
    const QStringList parts = selectKeys.split(separator);
    for (int k = 1; k <= fields; ++k) {
        const QString field = parts.value(k - 1);
        int code = 0;
        if (!SettingsStore::parseDecimal(field.trimmed(), &code)) {
            if (skipped)
                skipped->append(field);
            continue;
        }
        SelectKeys.set(size_t(code & 0xFF));
    }

    for (int k = 1; k <= 4; ++k) {
        int code = 0;
        if (!SettingsStore::parseDecimal(Fields::extract(arrowKeys, k, separator).trimmed(), &code)) {
            // One unreadable direction restores all four cursor keys.
            ArrowKeys = {38, 39, 40, 37};
            break;
        }
        ArrowKeys[size_t(k - 1)] = code & 0xFF;
    }
}

bool SwitchKeys::IsArrowKey(int key) const
{
    for (int code : ArrowKeys)
        if (code == key)
            return true;
    return false;
}

QList<int> SwitchKeys::hookedKeys(const QString &setting4, const QString &setting5, const QString &setting26)
{
    const QString list = setting4 + setting5 + setting4 + setting26 + setting4;
    QList<int> keys;
    for (int code = 0; code < 256; ++code)
        if (list.contains(setting4 + QString::number(code) + setting4))
            keys.append(code);
    return keys;
}
