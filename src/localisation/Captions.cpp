#include "Captions.h"

void ApplyCaptions(const CaptionSlots &elements, const QStringList &lines)
{
    qsizetype next = 0;
    for (const CaptionSlot &element : elements) {
        if (next >= lines.size())
            return;
        // A caption the program marks with "#" is its own and survives every language.
        if (element.caption().startsWith(QLatin1Char('#')))
            continue;
        element.setCaption(lines[next++]);
    }
}

void CollectCaptions(const CaptionSlots &elements, QStringList &list)
{
    for (const CaptionSlot &element : elements)
        list.append(element.caption());
}
