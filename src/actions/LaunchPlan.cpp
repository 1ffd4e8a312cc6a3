#include "LaunchPlan.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const char *const kCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator", "xcalc"};
const char *const kTextEditors[] = {"gnome-text-editor", "gedit",  "kate", "kwrite", "mousepad", "pluma", "xed",
                                    "featherpad",        "leafpad"};

template<size_t N> QString firstFound(const char *const (&names)[N], const LaunchPlan::ExecutableFinder &find)
{
    for (const char *name : names) {
        const QString path = find(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

LaunchPlan programPlan(const QString &path, const QStringList &arguments = {})
{
    LaunchPlan plan;
    if (path.isEmpty())
        return plan;
    plan.kind = LaunchPlan::Program;
    plan.program = path;
    plan.arguments = arguments;
    return plan;
}

LaunchPlan documentPlan(const QUrl &url)
{
    LaunchPlan plan;
    plan.kind = LaunchPlan::Document;
    plan.url = url;
    return plan;
}

QUrl localFile(const QString &name)
{
    return QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath());
}

// "http://...", "mailto:..." but not a bare name; a one-letter scheme would be a drive letter.
bool isUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && text.contains(QLatin1Char(':'));
}

QString unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

} // namespace

LaunchPlan LaunchPlan::forOpen(const QString &file, const QString &parameters, const ExecutableFinder &findExecutable)
{
    const ExecutableFinder find =
        findExecutable ? findExecutable : [](const QString &name) { return QStandardPaths::findExecutable(name); };
    const QString name = file.trimmed();
    if (name.isEmpty())
        return {};

    if (name.compare(QLatin1String("calc.exe"), Qt::CaseInsensitive) == 0)
        return programPlan(firstFound(kCalculators, find));
    if (name.compare(QLatin1String("notepad.exe"), Qt::CaseInsensitive) == 0) {
        // The whole parameter is one file name, as the editor would have taken it.
        const QString target = unquoted(parameters);
        if (!target.isEmpty())
            return documentPlan(localFile(target));
        return programPlan(firstFound(kTextEditors, find));
    }
    if (isUrl(name))
        return documentPlan(QUrl(name));

    // A program: an executable file, or a bare name found on the PATH. Its
    // parameters become an argument list; quoting is honoured, nothing else is interpreted.
    QString path;
    const QFileInfo info(name);
    if (info.isFile()) {
        if (info.isExecutable())
            path = info.absoluteFilePath();
    } else if (!name.contains(QLatin1Char('/'))) {
        path = find(name);
    }
    if (!path.isEmpty())
        return programPlan(path, QProcess::splitCommand(parameters));
    if (!info.exists())
        return {}; // neither a program nor a document: nothing to open
    return documentPlan(localFile(name));
}

bool LaunchPlan::start() const
{
    switch (kind) {
    case Program: return QProcess::startDetached(program, arguments);
    case Document: return QDesktopServices::openUrl(url);
    case Nothing: break;
    }
    return false;
}
