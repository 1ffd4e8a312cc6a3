#pragma once

class InputBackend;
class QWidget;

// Gives a window the keyboard focus through the window system's focus step as soon as it is
// on screen. Without a window manager nobody else does: a new window would get no keys until
// clicked, and Qt's own activation is ignored by the X server.
void giveFocusWhenShown(QWidget &window, InputBackend &input);
