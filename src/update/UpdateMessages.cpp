/*
 * Looks up a dialog text in the language messages first and falls back to built-in English.
 */
#include "UpdateMessages.h"

#include "localisation/LangMessage.h"

QString updateCheckMessage(int number)
{
    if (const QString text = LangMessage(number); !text.isEmpty())
        return text;
    // A language file without these lines still gets readable dialogs.
    switch (number) {
    case 25: return QStringLiteral("Information about available updates");
    // The %s stays in the text; noticeFor puts the reported version there.
    case 26: return QStringLiteral("Latest Version: \"%s\"");
    case 27: return QStringLiteral("Error in Connection");
    case 28: return QStringLiteral("You already have a latest version");
    // Other numbers without a message give an empty text.
    default: return {};
    }
}
