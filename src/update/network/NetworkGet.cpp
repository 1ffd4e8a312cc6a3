#include "NetworkGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {

// An answer with a status line, also when Qt files the status under an error (404, 500...).
bool hasHttpAnswer(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

NetworkGet::NetworkGet(const QUrl &url, qint64 maxBodyBytes, Done done)
    : m_done(std::move(done))
    , m_maxBodyBytes(maxBodyBytes)
    , m_client(new QNetworkAccessManager(this))
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_client->get(request);
    // Never more than one byte past the limit is held, whatever the server sends.
    m_reply->setReadBufferSize(maxBodyBytes + 1);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &NetworkGet::refuseWhenTooLong);
    connect(m_reply, &QNetworkReply::finished, this, &NetworkGet::replyFinished);
}

NetworkGet::~NetworkGet()
{
    abort();
    // The reply may be inside its own signal here: the client and its reply go later.
    m_client->setParent(nullptr);
    m_client->deleteLater();
}

void NetworkGet::abort()
{
    m_done = nullptr;
    m_reply->disconnect(this);
    m_reply->abort();
}

void NetworkGet::replyFinished()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool failed = !status.isValid() || !hasHttpAnswer(m_reply->error());
    const QByteArray body = failed ? QByteArray() : m_reply->read(m_maxBodyBytes + 1);
    if (body.size() > m_maxBodyBytes)
        answer(true, 0, {});
    else
        answer(failed, status.toInt(), body);
}

// total: the announced length, -1 when the server announced none.
void NetworkGet::refuseWhenTooLong(qint64 received, qint64 total)
{
    if (received <= m_maxBodyBytes && total <= m_maxBodyBytes)
        return;
    m_reply->disconnect(this);
    m_reply->abort();
    answer(true, 0, {});
}

// done may destroy this request: nothing of it is touched after the call.
void NetworkGet::answer(bool failed, int status, const QByteArray &body)
{
    m_reply->disconnect(this);
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(failed, status, body);
}
