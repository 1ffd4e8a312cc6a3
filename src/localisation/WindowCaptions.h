#pragma once
#include "Captions.h"

#include <QPointer>
#include <QStringList>

class QMenuBar;
class QWidget;

// The captions of a top-level window in the order of its language block: the window's title,
// then the captions of elements that show none (kept so that every later line stays in its
// place), then every menu of the menu bar with its entries in menu order, separators included.
class WindowCaptions
{
public:
    // A menu entry with this property set has no line in the language tables (it came after
    // them): it keeps its caption and takes no line of the walk.
    static constexpr const char *kOutsideLanguageTables = "outsideLanguageTables";

    WindowCaptions(QWidget &window, QMenuBar *menuBar, QStringList unshownCaptions);

    CaptionSlots captionSlots();

private:
    QPointer<QWidget> m_window;
    QPointer<QMenuBar> m_menuBar;
    QStringList m_unshown;
};
