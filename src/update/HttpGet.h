#pragma once
#include <QByteArray>
#include <QtPlugin>

#include <functional>
#include <memory>

class QUrl;

// What the network plugin offers: one HTTP GET with a bound on the body. The plugin alone
// links the network library, so a start that never asks the update service never maps it.
class HttpGet
{
public:
    // failed: no HTTP answer (no connection, aborted), or a body longer than the limit, which
    // is refused as soon as it is known to be longer, before it is read. status: the HTTP
    // status of an answer, also 404 or 500.
    using Done = std::function<void(bool failed, int status, const QByteArray &body)>;

    virtual ~HttpGet() = default;
    // Drops the request without calling done; destroying the request does the same.
    virtual void abort() = 0;
};

// The plugin's root object: makes requests, each with its own HTTP client.
class HttpGetFactory
{
public:
    virtual ~HttpGetFactory() = default;
    // Starts a GET of url, never holding more than maxBodyBytes + 1 bytes of the body; done is
    // called once, from the event loop, unless the request is aborted or destroyed first.
    virtual std::unique_ptr<HttpGet> get(const QUrl &url, qint64 maxBodyBytes, HttpGet::Done done) = 0;
};

#define ClavimoHttpGetFactory_iid "org.clavimo.Clavimo.HttpGetFactory/1"
Q_DECLARE_INTERFACE(HttpGetFactory, ClavimoHttpGetFactory_iid)
