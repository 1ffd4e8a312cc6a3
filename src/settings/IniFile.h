#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// A minimal INI reader/writer that keeps the file as it is: section order, foreign sections,
// CR LF line ends, UTF-8 text without quoting or escaping. QSettings would rewrite and escape it.
// Sections this program does not rewrite are written back byte for byte, whatever their
// encoding: they belong to other programs.
class IniFile
{
public:
    struct Section {
        QString name;
        QStringList lines;   // raw "key=value" (or other) lines below the header
        QByteArray original; // the header and lines exactly as read; empty once rewritten
    };

    // False when the file does not exist or cannot be read (error says why); devices, FIFOs
    // and files larger than a profile can be are refused.
    bool load(const QString &path, QString *error = nullptr);
    // Replaces the file only once everything is written; false (error says why) keeps it.
    bool save(const QString &path, QString *error = nullptr) const;

    bool hasSection(const QString &name) const;
    // Value of key in section; found is false when the key is missing.
    QString value(const QString &section, const QString &key, bool *found = nullptr) const;
    // Every key of a section (lower case) with its first value, for reading many keys at once.
    QHash<QString, QString> values(const QString &section) const;
    // Removes the section and every section named "<name>." + anything.
    void eraseSectionTree(const QString &name);
    // Appends (or replaces in place) a section with these key/value pairs in order.
    void writeSection(const QString &name, const QVector<QPair<QString, QString>> &items);

    const QVector<Section> &sections() const { return m_sections; }

private:
    const Section *findSection(const QString &name) const;

    QByteArray m_preamble; // bytes before the first section header, as read
    QVector<Section> m_sections;
};
