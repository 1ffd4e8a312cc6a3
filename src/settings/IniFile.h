#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// A minimal INI reader/writer that keeps the file as it is: section order, foreign sections,
// CR LF line ends, UTF-8 text without quoting or escaping. QSettings would rewrite and escape it.
class IniFile
{
public:
    struct Section {
        QString name;
        QStringList lines; // raw "key=value" (or other) lines below the header
    };

    bool load(const QString &path); // false when the file does not exist or cannot be read
    bool save(const QString &path) const;

    bool hasSection(const QString &name) const;
    // Value of key in section; found is false when the key is missing.
    QString value(const QString &section, const QString &key, bool *found = nullptr) const;
    // Removes the section and every section named "<name>." + anything.
    void eraseSectionTree(const QString &name);
    // Appends (or replaces in place) a section with these key/value pairs in order.
    void writeSection(const QString &name, const QVector<QPair<QString, QString>> &items);

    const QVector<Section> &sections() const { return m_sections; }

private:
    QStringList m_preamble; // lines before the first section header
    QVector<Section> m_sections;
};
