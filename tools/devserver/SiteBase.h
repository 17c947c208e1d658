#pragma once
// The address the sample site's rows and pages start with: the configured public base URL, or
// the serving server's own ("http://127.0.0.1:PORT").

#include <string>

#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace devserver {

inline std::string siteBase(const Server& server, const SampleSite& site) {
    return site.options().publicBaseUrl.empty() ? server.baseUrl() : site.options().publicBaseUrl;
}

}  // namespace devserver
