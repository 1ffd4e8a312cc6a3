#pragma once
// A fresh temporary folder made the current folder for the lifetime of the object, as the
// program folder is for the running program; the previous current folder comes back after.
#include "TestFiles.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TemporaryWorkFolder
{
public:
    TemporaryWorkFolder()
        : m_previous(QDir::currentPath())
    {
        if (m_dir.isValid())
            QDir::setCurrent(m_dir.path());
    }
    ~TemporaryWorkFolder() { QDir::setCurrent(m_previous); }
    TemporaryWorkFolder(const TemporaryWorkFolder &) = delete;
    TemporaryWorkFolder &operator=(const TemporaryWorkFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The file's text as UTF-8, "<missing>" when it cannot be read.
    QString readText(const QString &name) const { return QString::fromUtf8(readAll(filePath(name))); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
