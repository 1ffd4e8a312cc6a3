#pragma once
#include <QString>

// Message n (from 1) of the interface language applied last (the built-in English table before
// any): the texts other parts show the user in the user's language, such as the update check's
// dialogs. Empty when the table in use has no such message.
QString LangMessage(int n);
