#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>

// The keys that drive the engine: selection switches (setting 5) and the four direction keys
// (setting 26), and which key codes the global hook takes. Re-read at every keyboard load.
class SwitchKeys
{
public:
    enum Direction { Up = 0, Right = 1, Down = 2, Left = 3 };

    // Parses settings 5 and 26. A field of setting 5 that is not a number is skipped and
    // described in skipped (one text per field), so that the other switches still work.
    void parse(const QString &selectKeys, const QString &arrowKeys, QChar separator, QStringList *skipped = nullptr);

    bool isSelectKey(int key) const { return key >= 0 && key < 256 && SelectKeys.test(size_t(key)); }
    bool IsArrowKey(int key) const;
    int arrow(Direction direction) const { return ArrowKeys[size_t(direction)]; }

    // The codes 0..255 the global hook takes: those whose probe S + code + S occurs in
    // S + setting 5 + S + setting 26 + S, S being the text of setting 4 as written.
    static QList<int> hookedKeys(const QString &setting4, const QString &setting5, const QString &setting26);

    std::bitset<256> SelectKeys;
    std::array<int, 4> ArrowKeys{38, 39, 40, 37}; // up, right, down, left
};
