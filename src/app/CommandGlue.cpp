// The keyboard window's side of the key command language.
#include "TfmKeyboard.h"

void TfmKeyboard::RunCommand(const QString &command)
{
    Q_UNUSED(command)
}
