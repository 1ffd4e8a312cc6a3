// Steps of applying the settings whose components are built elsewhere. Each is called by
// RebuildKeyboard or a handler at its place; the component's owner moves the function into
// its own file and fills it. Until then the step does nothing.
#include "TfmKeyboard.h"

void TfmKeyboard::applyLanguageSetting()
{
}

void TfmKeyboard::applyCurrentButtonLooks()
{
}

void TfmKeyboard::centreGazeMarker()
{
}

void TfmKeyboard::loadSuggestionSettings()
{
}
