/*
 * Builds the update request's address and interprets its answer. reduce turns the raw HTTP result
 * into one short reply string, which aboutOutcome and noticeFor then word for the About window and
 * for the dialog. Both cut long replies through shownReply.
 */
#include "UpdateReply.h"

#include "UpdateMessages.h"
#include "core/BuildInfo.h"

#include <QStringList>
#include <QUrl>

namespace {

// A reply is shown in a dialog and in the About text: never more of it than fits on a screen.
constexpr int kShownLines = 8;
constexpr int kShownLineLength = 100;

QString shownReply(const QString &reply)
{
    // Ten lines become the first eight and a ninth holding only the ellipsis; a line of 130
    // characters keeps 100 plus the ellipsis.
    const QString ellipsis = QStringLiteral("\u2026");
    const QStringList lines = reply.split(QLatin1Char('\n'));
    QStringList shown;
    for (const QString &line : lines.mid(0, kShownLines))
        shown.append(line.size() > kShownLineLength ? line.left(kShownLineLength) + ellipsis : line);
    if (lines.size() > kShownLines)
        shown.append(ellipsis);
    return shown.join(QLatin1Char('\n'));
}

} // namespace

QString UpdateReply::endpoint()
{
    // A variable that is set but empty still overrides the build's address, and so turns requests
    // off.
    const QString address = qEnvironmentVariableIsSet("CLAVIMO_UPDATE_URL")
        ? qEnvironmentVariable("CLAVIMO_UPDATE_URL").trimmed()
        : BuildInfo::updateUrl();
    // Only a web address: the counters never go to a file, a local socket or anything else.
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    return address;
}

QString UpdateReply::requestUrl(const QString &endpoint, const QString &version, const QString &usageText,
                                const QString &installationId)
{
    // One arg call fills all four places in a single pass, so a %2 inside a value is not replaced
    // in turn.
    return QStringLiteral("%1?n=Clavimo&v=%2&s=%3&h=%4").arg(endpoint, version, usageText, installationId);
}

QString UpdateReply::reduce(bool failed, int httpStatus, const QByteArray &body)
{
    if (failed)
        return kError;
    // The server did answer, so a 404 or 500 counts as nothing to say rather than as a failed
    // connection.
    if (httpStatus != 200)
        return {};
    const QString text = QString::fromUtf8(body);
    // Case is ignored: LATEST and latest both become kLatest, which later code compares exactly.
    if (text.toLower() == QLatin1String("latest"))
        return kLatest;
    return text;
}

QString UpdateReply::aboutOutcome(const QString &reply)
{
    if (reply == kError)
        return QStringLiteral("Information about updates is unavailable");
    if (reply == kLatest)
        return QStringLiteral("Your current version is the latest");
    if (reply.isEmpty())
        return {};
    return QStringLiteral("New version: %1 is available").arg(shownReply(reply));
}

UpdateReply::Notice UpdateReply::noticeFor(const QString &reply)
{
    // The default Notice has kind None, which tells the caller to show no dialog.
    if (reply.isEmpty())
        return {};
    const QString caption = updateCheckMessage(25);
    if (reply == kError)
        return {Notice::Error, caption, updateCheckMessage(27)};
    if (reply == kLatest)
        return {Notice::Information, caption, updateCheckMessage(28)};
    QString text = updateCheckMessage(26);
    text.replace(QLatin1String("%s"), shownReply(reply));
    return {Notice::Information, caption, text};
}
