#pragma once
// The routes every devserver offers, in-process or standalone:
//   "/health" answers {"status":"ok"} to any method;
//   "/redirect?to=<address>&times=<n>&status=<code>" answers any method with a redirect
//   (status 302 unless given) that leads to <address> after n hops (1 unless given; each hop
//   but the last points at "/redirect" again with n - 1). <address> may be any text, also of
//   another scheme, and a relative path stays relative.

namespace devserver {

class Server;

void registerBuiltinRoutes(Server& server);

}  // namespace devserver
