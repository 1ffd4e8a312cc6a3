#pragma once
#include "update/HttpGet.h"

#include <QObject>

// The network plugin's root object: HTTP requests made with Qt Network.
class NetworkGetFactory : public QObject, public HttpGetFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClavimoHttpGetFactory_iid)
    Q_INTERFACES(HttpGetFactory)

public:
    std::unique_ptr<HttpGet> get(const QUrl &url, qint64 maxBodyBytes, HttpGet::Done done) override;
};
