#include "tools/devserver/BuiltinRoutes.h"

#include "tools/devserver/Server.h"

namespace devserver {

void registerBuiltinRoutes(Server& server) {
    server.route("*", "/health", [](const Request&, Response& response) {
        response.setJson(R"({"status":"ok"})");
    });
}

}  // namespace devserver
