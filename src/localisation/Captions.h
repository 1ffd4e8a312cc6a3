#pragma once
// Captions of a window and its elements, visited in one fixed order, so that a language
// table can give each element the text on its line.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct CaptionSlot {
    std::function<QString()> caption;
    std::function<void(const QString &)> setCaption;
};
using CaptionSlots = std::vector<CaptionSlot>;

// Gives the elements the lines in order. An element whose caption begins with "#" keeps it
// and takes no line; the walk ends when the lines run out.
void ApplyCaptions(const CaptionSlots &elements, const QStringList &lines);

// Appends every element's caption in the same order ("#" captions included).
void CollectCaptions(const CaptionSlots &elements, QStringList &list);
