/*
 * Splits a list of action codes, checks and decodes each code, and works out before a send whether
 * the list needs the focus.
 */
#include "CodeList.h"

bool CodeList::IsHexText(const QString &text)
{
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        if (!((upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'F')))
            return false;
    }
    return true;
}

QStringList CodeList::items(const QString &list)
{
    if (list.isEmpty())
        return {};
    // The list must end in its separator: "2041;0012;" gives "2041" and "0012", while "2041;0012"
    // would be cut at each 2 and give "041;001".
    return list.split(list.back(), Qt::SkipEmptyParts);
}

bool CodeList::isValid(const QString &item)
{
    return item.size() == 4 && IsHexText(item);
}

CodeList::Code CodeList::decode(const QString &item)
{
    auto digit = [&item](int i) { return QString(item[i]).toInt(nullptr, 16); };
    return {digit(0), digit(1), digit(2), digit(3)};
}

bool CodeList::needsFocus(const Code &code)
{
    return code.family != 2 || code.b == 3;
}

CodeList::PreCheck CodeList::preCheck(const QStringList &items)
{
    for (const QString &item : items) {
        if (!isValid(item))
            return PreCheck::Invalid;
        if (needsFocus(decode(item)))
            return PreCheck::NeedFocus;
    }
    return PreCheck::NoFocus;
}
