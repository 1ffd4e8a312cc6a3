#pragma once
#include <QString>
#include <QStringList>

#include "SettingLine.h"

#include <functional>
#include <utility>
#include <vector>

// The live settings table: numbered text lines with built-in defaults, "GOTO#n" aliases and
// the profile (INI) file that keeps them. Every part of the program reads and writes
// configuration through GetParamStr/GetParamInt/SetParamStr/SetParamInt.
class SettingsStore
{
public:
    using LogFunction = std::function<void(const QString &)>;

    static const QString kSectionName; // "TApplication.FormSettings.settings1_Lines"

    explicit SettingsStore(LogFunction log = {});

    QString GetParamStr(int line);
    int GetParamInt(int line);
    void SetParamStr(int line, const QString &value);
    void SetParamInt(int line, int value);

    int lineCount() const { return int(m_values.size()); }
    // The raw value of a line as it stands in the table, without defaults or aliases.
    QString rawValue(int line) const;
    QString defaultValue(int line) const;
    const QStringList &values() const { return m_values; }

    // Called around a profile load: before the table changes (the output text is saved
    // there) and after it has changed (language, settings grid).
    std::function<void()> beforeLoad;
    std::function<void()> afterLoad;
    // Told of every change of the live table: the line that changed, or -1 when a load
    // replaced the whole table. Returns an id for removeChangeListener.
    using ChangeListener = std::function<void(int line)>;
    int addChangeListener(ChangeListener listener);
    void removeChangeListener(int id);

    // Supplies the installation identifier written into line 2 at every load.
    std::function<QString()> installationId;

    // Loads the profile at path, or the defaults when there is no file. Returns true when a
    // file was read.
    bool LoadProfileFile(const QString &path);
    // Writes the table into the profile's section, keeping every other section of the file.
    // Returns false (and logs) when the file cannot be written.
    bool SaveProfileFile(const QString &path);

    // True while the program itself loads settings or rebuilds the keyboard: window bounds
    // handlers then write nothing, so half-applied bounds never reach the profile.
    bool isApplying() const { return m_applying > 0; }
    // Marks the store as being applied for the scope's lifetime.
    class ApplyingScope
    {
    public:
        explicit ApplyingScope(SettingsStore &store)
            : m_store(store)
        {
            ++m_store.m_applying;
        }
        ~ApplyingScope() { --m_store.m_applying; }
        ApplyingScope(const ApplyingScope &) = delete;
        ApplyingScope &operator=(const ApplyingScope &) = delete;

    private:
        SettingsStore &m_store;
    };

    // Loads the built-in defaults into the table (also the initial content).
    void loadDefaults();

    // Strict decimal integer: optional sign and digits, nothing else.
    static bool parseDecimal(const QString &text, int *value);
    static bool isBlank(const QString &text);

private:
    void dropEmptyTail(QStringList &lines) const;
    int aliasTarget(const QString &value) const; // -2 when no alias, -1 when not a number
    void log(const QString &text) const;
    void setValue(int line, const QString &value);
    void notifyChanged(int line);

    LogFunction m_log;
    QStringList m_values; // the live table
    QStringList m_saved;  // the copy last read from or written to a profile file
    int m_applying = 0;
    std::vector<std::pair<int, ChangeListener>> m_listeners;
    int m_nextListenerId = 1;
};
