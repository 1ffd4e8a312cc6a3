#pragma once
#include <QString>
#include <QStringList>

// The action codes of SENDCMD and its variants: four hexadecimal digits TABC per code, the
// codes cut at the list's last character.
class CodeList
{
public:
    struct Code {
        int family = 0; // T
        int a = 0;
        int b = 0;
        int c = 0;
    };

    // Every character, upper-cased, is 0-9 or A-F; true for an empty text.
    static bool IsHexText(const QString &text);
    // The items of a list: cut at every occurrence of its last character, empty items dropped.
    static QStringList items(const QString &list);
    static bool isValid(const QString &item);
    static Code decode(const QString &item); // only for valid items
    // Keys and messages need the target in front; so does the wheel, which clicks first.
    static bool needsFocus(const Code &code);

    enum class PreCheck { Invalid, NoFocus, NeedFocus };
    // Runs over the items until the first that needs the focus; an invalid item before it
    // fails the whole list before anything is done.
    static PreCheck preCheck(const QStringList &items);
};
