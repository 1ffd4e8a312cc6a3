/*
 * Starts one GET per call and passes its ownership to the caller.
 */
#include "NetworkGetFactory.h"

#include "NetworkGet.h"

std::unique_ptr<HttpGet> NetworkGetFactory::get(const QUrl &url, qint64 maxBodyBytes, HttpGet::Done done)
{
    return std::make_unique<NetworkGet>(url, maxBodyBytes, std::move(done));
}
