#pragma once
#include "KeyboardModel.h"

#include <QSize>

#include <functional>

class SettingsStore;

// Fills the keyboard model from the key definition files and the keyboard settings.
class KeyboardBuilder
{
public:
    using LogFunction = std::function<void(const QString &)>;

    // The files and column settings one load works from.
    struct KeySources {
        QString keyFile;            // labels and actions
        QString soundFile;          // pronunciations (setting 7)
        QString iconFile;           // icons (setting 8)
        QString separator;          // setting 4
        QString labelActionColumns; // setting 28
        QString soundColumn;        // setting 29
        QString iconColumns;        // setting 30
    };
    // An empty file name means the key definition file of setting 6.
    static KeySources sourcesFromSettings(SettingsStore &settings, const QString &fileName);

    // Replaces the key lists, the separator and the column map. A missing key definition file
    // gives the built-in keys; missing pronunciation or icon files give empty entries.
    static void loadKeys(KeyboardModel &model, const KeySources &sources, const LogFunction &log = {});

    // Grid size (settings 46, 47, kept within 1..100), button sizes, gaps and border
    // (48..52, as configured, but a button or gap at most the screens' share of a column or
    // row, logged) and the fill order (53). An empty screens size holds them to the largest
    // picture instead.
    static void readGrid(KeyboardModel &model, SettingsStore &settings, const LogFunction &log = {},
                         const QSize &screens = {});

    // Every used cell gets state 0 and the key of its position in the fill order, or -1.
    static void assignCells(KeyboardModel &model);
};
