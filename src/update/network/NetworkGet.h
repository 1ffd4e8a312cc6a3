#pragma once
#include "update/HttpGet.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// One GET with its own QNetworkAccessManager, the body bounded while it arrives.
class NetworkGet : public QObject, public HttpGet
{
    Q_OBJECT

public:
    NetworkGet(const QUrl &url, qint64 maxBodyBytes, Done done);
    ~NetworkGet() override;
    void abort() override;

private:
    void replyFinished();
    void refuseWhenTooLong(qint64 received, qint64 total);
    void answer(bool failed, int status, const QByteArray &body);

    Done m_done;
    qint64 m_maxBodyBytes;
    QNetworkAccessManager *m_client;
    QNetworkReply *m_reply;
};
