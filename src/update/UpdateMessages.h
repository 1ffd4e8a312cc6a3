#pragma once
#include <QString>

// The texts of the Check for Update dialogs (messages 25 to 28: caption, a reported version
// with "%s", a failed connection, already the latest), in the interface language.
QString updateCheckMessage(int number);
