/*
 * Runs one request to the update service and hands its reduced reply to a callback. A fetch ends
 * in finish or in cancel, whichever comes first; m_finished makes later calls do nothing, and both
 * schedule the object's deletion. startAndWait wraps the same path in a local event loop.
 */
#include "UpdateFetch.h"

#include "HttpGet.h"
#include "HttpGetPlugin.h"
#include "UpdateReply.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>

UpdateFetch::UpdateFetch(Done done, int deadlineMs)
    : m_done(std::move(done))
    , m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(deadlineMs);
}

UpdateFetch *UpdateFetch::start(const QString &url, Done done, int deadlineMs)
{
    auto *fetch = new UpdateFetch(std::move(done), deadlineMs);
    fetch->begin(url);
    return fetch;
}

UpdateFetch::~UpdateFetch() = default;

void UpdateFetch::begin(const QString &url)
{
    const QUrl address(url, QUrl::TolerantMode);
    HttpGetFactory *client = url.isEmpty() || !address.isValid() ? nullptr : HttpGetPlugin::factory();
    if (!client) {
        // Answered from the event loop like any other outcome, never from inside start().
        QTimer::singleShot(0, this, [this] { finish(UpdateReply::kError); });
        return;
    }
    // The factory calls back only from the event loop, so m_request is assigned before the
    // callback or the deadline can run.
    m_request = client->get(address, kMaxReplyBytes, [this](bool failed, int status, const QByteArray &body) {
        finish(UpdateReply::reduce(failed, status, body));
    });
    // The transfer timeout alone does not bound a server that trickles bytes.
    connect(m_deadline, &QTimer::timeout, this, [this] {
        m_request->abort();
        finish(UpdateReply::kError);
    });
    m_deadline->start();
}

void UpdateFetch::finish(const QString &reply)
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline->stop();
    if (m_request)
        m_request->abort();
    // Moved to a local so the callback no longer depends on this object while it runs.
    const Done done = std::move(m_done);
    deleteLater();
    if (done)
        done(reply);
}

void UpdateFetch::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline->stop();
    if (m_request)
        m_request->abort();
    deleteLater();
}

QString UpdateFetch::startAndWait(const QString &url, int deadlineMs)
{
    // Starts as the error, which is what the caller gets if the loop ends without an answer.
    auto outcome = std::make_shared<QString>(UpdateReply::kError);
    auto answered = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<UpdateFetch> fetch = start(
        url,
        [outcome, answered, &loop](const QString &reply) {
            *outcome = reply;
            *answered = true;
            loop.quit();
        },
        deadlineMs);
    // A quit sent before exec would be lost and the wait would not end, which is why start() must
    // not answer directly.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The application quit meanwhile: the answer no longer matters.
    if (!*answered && fetch)
        fetch->cancel();
    return *outcome;
}
