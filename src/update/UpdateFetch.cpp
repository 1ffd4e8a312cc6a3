#include "UpdateFetch.h"

#include "UpdateReply.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// An answer with a status line, also when Qt files the status under an error (404, 500...).
bool hasHttpAnswer(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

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

void UpdateFetch::begin(const QString &url)
{
    const QUrl address(url, QUrl::TolerantMode);
    if (url.isEmpty() || !address.isValid()) {
        // Answered from the event loop like any other outcome, never from inside start().
        QTimer::singleShot(0, this, [this] { finish(UpdateReply::kError); });
        return;
    }
    m_client = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_client->get(request);
    // Never more than one byte past the limit is held, whatever the server sends.
    m_reply->setReadBufferSize(kMaxReplyBytes + 1);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &UpdateFetch::refuseWhenTooLong);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateFetch::replyFinished);
    // The transfer timeout alone does not bound a server that trickles bytes.
    connect(m_deadline, &QTimer::timeout, this, [this] { m_reply->abort(); });
    m_deadline->start();
}

void UpdateFetch::replyFinished()
{
    m_deadline->stop();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool failed = !status.isValid() || !hasHttpAnswer(m_reply->error());
    const QByteArray body = failed ? QByteArray() : m_reply->read(kMaxReplyBytes + 1);
    if (body.size() > kMaxReplyBytes)
        finish(UpdateReply::kError);
    else
        finish(UpdateReply::reduce(failed, status.toInt(), body));
}

// total: the announced length, -1 when the server announced none.
void UpdateFetch::refuseWhenTooLong(qint64 received, qint64 total)
{
    if (m_finished || (received <= kMaxReplyBytes && total <= kMaxReplyBytes))
        return;
    m_deadline->stop();
    m_reply->disconnect(this);
    m_reply->abort();
    finish(UpdateReply::kError);
}

void UpdateFetch::finish(const QString &reply)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_reply)
        m_reply->disconnect(this);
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
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    deleteLater();
}

QString UpdateFetch::startAndWait(const QString &url, int deadlineMs)
{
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
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The application quit meanwhile: the answer no longer matters.
    if (!*answered && fetch)
        fetch->cancel();
    return *outcome;
}
