#pragma once
#include "WindowSystem.h"

#include <QPoint>

// The window under a screen point for the target pick: clicks the left button there (as the
// user pointing at the application would), takes the window and its top-level client, and
// brings the keyboard window back to the front. Fails when the keyboard cannot be refocused.
namespace TargetPicker {
bool pickAt(const QPoint &screenPoint, quint64 keyboardWindow, WindowSystem::WindowInfo *info);
}
