#pragma once
#include <QStringList>

// clavimo_rate --ksr --text FILE [--count N] [--learning on|off] [--language en|fr|ru]
//              [--ranking model|file] [--model FILE] [--vocabulary FILE] [--json]
// Prints the keystroke savings of word prediction on the text and the letter model's bits per
// character: a table, or one JSON object on a single line. Returns the process exit status.
int runKeystrokeSavingsCommand(const QStringList &args);
