/*
 * Fills a KeyboardModel in stages. loadKeys turns the text files into parallel lists in which
 * index i stands for key i, readGrid takes the grid and button sizes from the settings, and
 * assignCells links cells to key indexes. assignCells comes last, because it needs the labels of
 * loadKeys and the grid size and fill order of readGrid. The stages share nothing but the model.
 */
#include "KeyboardBuilder.h"

#include "DefaultKeys.h"
#include "KeyDefinitions.h"
#include "core/SafeFile.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Reads a companion or key file; one that exists but cannot be read is logged and treated
// as missing.
bool readKeyFile(const QString &path, QStringList *lines, const KeyboardBuilder::LogFunction &log)
{
    QString error;
    if (KeyDefinitions::readLines(path, lines, &error))
        return true;
    // A missing file is an ordinary case and stays silent. The log function may be empty, and
    // calling an empty one would throw, so it is tested first.
    if (!path.isEmpty() && QFileInfo::exists(path) && log)
        log(QStringLiteral("Cannot read ") + shortenedFileName(path) + QStringLiteral(" (") + error + QLatin1Char(')'));
    return false;
}

// Only lengthens: a list that is already longer keeps its extra entries.
void padTo(QStringList &list, qsizetype size)
{
    while (list.size() < size)
        list.append(QString());
}

} // namespace

KeyboardBuilder::KeySources KeyboardBuilder::sourcesFromSettings(SettingsStore &settings, const QString &fileName)
{
    KeySources sources;
    // Only the key file can be chosen by the caller; the companion files and column settings come
    // from the settings in either case.
    sources.keyFile = fileName.isEmpty() ? settings.GetParamStr(Setting::KeyDefinitionFile) : fileName;
    sources.soundFile = settings.GetParamStr(Setting::PronunciationFile);
    sources.iconFile = settings.GetParamStr(Setting::IconFile);
    sources.separator = settings.GetParamStr(Setting::FieldSeparator);
    sources.labelActionColumns = settings.GetParamStr(Setting::LabelActionColumns);
    sources.soundColumn = settings.GetParamStr(Setting::PronunciationColumn);
    sources.iconColumns = settings.GetParamStr(Setting::IconColumns);
    return sources;
}

void KeyboardBuilder::loadKeys(KeyboardModel &model, const KeySources &sources, const LogFunction &log)
{
    // Only a failed read brings in the built-in keys. A file that is read successfully but holds
    // no lines gives a keyboard without keys.
    if (!readKeyFile(sources.keyFile, &model.definitionLines, log))
        model.definitionLines = DefaultKeys::lines();
    KeyDefinitions::DropMarkerLines(model.definitionLines);

    model.keyActions.clear();
    for (QStringList &icons : model.keyIcons)
        icons.clear();
    model.iconLines.clear();
    model.keyLabels.clear();
    model.fittedLabelKeys.clear();

    // The separator has to be known first, because the column settings are themselves split by it.
    // With "#", the setting "0#2" gives label column 1 and command column 3.
    const QChar separator = KeyDefinitions::FieldSeparator(sources.separator);
    model.FieldSeparator = separator;
    model.LabelColumn = KeyDefinitions::columnNumber(sources.labelActionColumns, separator, 1);
    model.CommandColumn = KeyDefinitions::columnNumber(sources.labelActionColumns, separator, 2);
    model.SoundColumn = KeyDefinitions::columnNumber(sources.soundColumn, separator, 1);
    for (int k = 0; k < 5; ++k)
        model.IconColumns[size_t(k)] = KeyDefinitions::columnNumber(sources.iconColumns, separator, k + 1);

    // Unlike the actions and icons, this list is not padded, so it can be shorter than the key
    // list and an index into it must be checked.
    model.pronunciations.clear();
    if (readKeyFile(sources.soundFile, &model.pronunciations, log)) {
        KeyDefinitions::DropMarkerLines(model.pronunciations);
        model.pronunciations = KeyDefinitions::ExtractColumn(model.pronunciations, separator, model.SoundColumn);
    }
    if (readKeyFile(sources.iconFile, &model.iconLines, log))
        KeyDefinitions::DropMarkerLines(model.iconLines);

    // One label comes from each definition line, so the labels match the key count without padding
    // and can be indexed by key below.
    model.keyLabels = KeyDefinitions::ExtractColumn(model.definitionLines, separator, model.LabelColumn);
    model.keyActions = KeyDefinitions::ExtractColumn(model.definitionLines, separator, model.CommandColumn);
    for (int k = 0; k < 5; ++k)
        model.keyIcons[size_t(k)] =
            KeyDefinitions::ExtractColumn(model.iconLines, separator, model.IconColumns[size_t(k)]);

    const qsizetype keys = model.definitionLines.size();
    padTo(model.keyActions, keys);
    for (QStringList &icons : model.keyIcons) {
        padTo(icons, keys);
        // Descriptive text in an icon column is no picture name. Extra entries past the last
        // key (icons for the empty cells) are checked the same way.
        for (QString &icon : icons)
            if (!KeyDefinitions::acceptedIconName(icon))
                icon.clear();
    }
    // Replaces the raw commands in place, so it must run once per extraction: a second pass would
    // wrap the stored text in separators again.
    for (qsizetype i = 0; i < keys; ++i)
        model.keyActions[i] = KeyDefinitions::storedAction(model.keyActions[i], model.keyLabels[i], separator);
}

void KeyboardBuilder::readGrid(KeyboardModel &model, SettingsStore &settings, const LogFunction &log,
                               const QSize &screens)
{
    // The lower limit of 1 also protects the divisions by ColCount and RowCount below, which is
    // why both counts are read before any size.
    auto count = [&](int line, int *target, int maximum) {
        const int value = settings.GetParamInt(line);
        *target = std::clamp(value, 1, maximum);
        if (*target != value && log)
            log(QStringLiteral("Parameter %1 kept within 1..100: %2").arg(line).arg(*target));
    };
    count(Setting::ColumnCount, &model.ColCount, KeyboardModel::kMaxColumns);
    count(Setting::RowCount, &model.RowCount, KeyboardModel::kMaxRows);
    // A button or gap wider than the screens' share of one column (or taller than that of one
    // row) shows nothing more and costs a picture of gigabytes: it is held to that share.
    const int maxWidth = screens.width() > 0 ? screens.width() : KeyboardGeometry::kMaxPictureSide;
    const int maxHeight = screens.height() > 0 ? screens.height() : KeyboardGeometry::kMaxPictureSide;
    // Example: screens 1920 wide with 10 columns allow 192, so a width of 300 is held to 192 and
    // logged. Negative values pass, down to minus the largest picture side.
    auto size = [&](int line, int limit) {
        const int value = settings.GetParamInt(line);
        // The share can come out as 0 when there are more columns than screen pixels; at least 1
        // keeps the limit usable.
        limit = std::clamp(limit, 1, KeyboardGeometry::kMaxPictureSide);
        const int held = std::clamp(value, -KeyboardGeometry::kMaxPictureSide, limit);
        // Only a positive value is reported, since the message speaks of the screens and a
        // negative one is held for its size alone.
        if (held != value && value > 0 && log)
            log(QStringLiteral("Parameter %1 of %2 held to %3 (the screens)").arg(line).arg(value).arg(held));
        return held;
    };
    model.Geometry.ButtonWidth = size(Setting::ButtonWidth, maxWidth / model.ColCount);
    model.Geometry.ButtonHeight = size(Setting::ButtonHeight, maxHeight / model.RowCount);
    model.Geometry.GapX = size(Setting::GapX, maxWidth / model.ColCount);
    model.Geometry.GapY = size(Setting::GapY, maxHeight / model.RowCount);
    // One border width serves both directions, so the smaller screen side limits it, without
    // division by the cell count.
    model.Geometry.BorderWidth = size(Setting::BorderWidth, std::min(maxWidth, maxHeight));
    model.FillByRows = settings.GetParamInt(Setting::LabelDirection) != 0;
}

void KeyboardBuilder::assignCells(KeyboardModel &model)
{
    const qsizetype keys = model.keyLabels.size();
    for (int col = 0; col < model.ColCount; ++col)
        for (int row = 0; row < model.RowCount; ++row) {
            // Only cells inside the present grid are written; cells beyond ColCount or RowCount
            // keep their old contents.
            KeyboardModel::Cell &cell = model.cell(col, row);
            const int position = model.fillPosition(col, row);
            cell.state = KeyState::Normal;
            // With 10 keys, positions 0 to 9 get a key and position 10 gets -1, so a KeyIndex must
            // be tested before it is used on the key lists.
            cell.KeyIndex = position < keys ? position : -1;
        }
}
