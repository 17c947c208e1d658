#pragma once
// The routes every devserver offers, in-process or standalone: "/health" answers
// {"status":"ok"} to any method.

namespace devserver {

class Server;

void registerBuiltinRoutes(Server& server);

}  // namespace devserver
