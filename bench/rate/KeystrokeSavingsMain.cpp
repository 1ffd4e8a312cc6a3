// Stand-alone runner of the keystroke-savings command until the rate bench takes it over.
#include "KeystrokeSavingsCommand.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runKeystrokeSavingsCommand(app.arguments().mid(1));
}
