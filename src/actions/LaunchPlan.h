#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// What "open this file with these parameters" means on the desktop: start a program with an
// argument list (never a shell command line) or hand a document or URL to the desktop.
struct LaunchPlan {
    enum Kind { Nothing, Program, Document };

    Kind kind = Nothing;
    QString program; // absolute path of the program
    QStringList arguments;
    QUrl url; // the document or URL

    // Finds a program on the PATH by name; empty when there is none.
    using ExecutableFinder = std::function<QString(const QString &name)>;

    // The plan for a file (document, URL or program) and its parameters. "calc.exe" starts the
    // first calculator found; "notepad.exe" opens its parameter with the desktop's text editor.
    static LaunchPlan forOpen(const QString &file, const QString &parameters,
                              const ExecutableFinder &findExecutable = {});

    // Carries the plan out; false when nothing could be started or opened.
    bool start() const;
};
