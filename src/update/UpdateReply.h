#pragma once
#include <QByteArray>
#include <QString>

// The update service's request and what its answer means. A request carries the product name,
// the version, the usage counters and the installation identifier; its answer is reduced to
// "Latest", "Error", the empty text (nothing to say) or the newer version the service names.
namespace UpdateReply {

inline const QString kLatest = QStringLiteral("Latest");
inline const QString kError = QStringLiteral("Error");

// The address of the service: $CLAVIMO_UPDATE_URL when set, else the one the build names.
// Empty (no request) when there is none or it is not an http(s) address.
QString endpoint();

// endpoint?n=Clavimo&v=<version>&s=<usage>&h=<id>; the values go in as they are.
QString requestUrl(const QString &endpoint, const QString &version, const QString &usageText,
                   const QString &installationId);

// failed: no answer at all (no connection, refused, name not found, broken transfer, deadline).
QString reduce(bool failed, int httpStatus, const QByteArray &body);

// The About window's line for a reduced answer (always English). This line and the notice
// show at most a screenful of a reply: 8 lines of 100 characters, a cut marked with "…".
QString aboutOutcome(const QString &reply);

// What Check for Update shows for a reduced answer.
struct Notice {
    enum Kind { None, Error, Information };
    Kind kind = None;
    QString caption;
    QString text;
};
Notice noticeFor(const QString &reply);

} // namespace UpdateReply
