#pragma once
#include "settings/BoundsKeepingWindow.h"

#include <QImage>

#include <climits>
#include <QStringList>

struct KeyboardModel;

// The current-button window: shows the key the selection offers, large, for users who watch
// one fixed spot rather than the whole keyboard: its label and, optionally, one of its icons,
// on the window's own background. It may host the progress bar along its bottom edge; the
// picture then takes the room above the bar.
class CurrentButtonWindow : public BoundsKeepingWindow
{
public:
    CurrentButtonWindow(SettingsStore &settings, const KeyboardModel &model, QWidget *parent = nullptr);

    // At every keyboard load: the window and label colours, and a cleared picture.
    void applySettings();

    // Shows key keyIndex: the icon of the chosen icon list and the label, each at its
    // placement. -1 clears the picture to the background colour. While the window is hidden
    // (as it mostly is) no picture is kept: the key is drawn when the window shows.
    void ShowCurrentButton(int keyIndex);
    // Clears the picture to the background colour and draws an icon file into it at a
    // placement (1..9); nothing more for a placement of 0 or less or a missing file.
    void DrawCurrentButtonIcon(const QString &fileName, int placement);

    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The client area above whatever the window hosts at its bottom (the progress bar).
    QSize pictureSize() const;
    // Everything a shown key's picture is drawn from, to skip redrawing an unchanged one.
    QStringList drawnFrom(int keyIndex) const;

    const KeyboardModel &m_model;
    QImage m_picture;
    QColor m_windowColour{Qt::black};
    QColor m_textColour{Qt::white};
    QStringList m_drawnFrom;
    int m_keyWhileHidden = -1;       // the last key asked for while hidden
    int m_loggedIconScale = INT_MIN; // the icon scale last logged as too large
};
