#pragma once
#include <QWidget>
#include "SettingLine.h"

class SettingsStore;

// A secondary top-level window whose bounds handler writes Left, Top, Width and Height into
// four settings lines whenever the user moves or resizes it, but never while the program
// itself is applying settings.
class BoundsKeepingWindow : public QWidget
{
public:
    struct BoundsLines {
        int left, top, width, height;
    };

    BoundsKeepingWindow(SettingsStore &settings, BoundsLines lines, QWidget *parent = nullptr);

    // Writes the current bounds into the settings (used at close as well).
    void writeBounds();
    // Moves and sizes the window from its settings lines.
    void applyBounds();
    BoundsLines boundsLines() const { return m_lines; }

    // A window size from the settings, held within the screens (all of them together): a
    // size of 100000 would otherwise take gigabytes of window memory. Logs what was reduced.
    static QSize boundedByScreens(const QSize &requested, const QString &what);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // keepBounds: the window's own bounds handler.
    virtual void keepBounds();

    SettingsStore &m_settings;

private:
    BoundsLines m_lines;
};
