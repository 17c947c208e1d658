#pragma once
// Reaching the sockets of the server's own connections from a route handler, for the faults
// that must act below HTTP (an answer that never comes, a reset) and to end idle keep-alive
// connections when the server stops. A connection is known by its two loopback ports; its
// descriptor is found among this process's open descriptors.

#include <vector>

namespace devserver {

// Descriptors of this process's connected TCP sockets whose local port is `localPort` (and
// whose peer port is `remotePort`, unless it is 0).
std::vector<int> connectedSockets(int localPort, int remotePort = 0);

// Ends both directions: the peer reads end-of-stream; the descriptor stays open for its owner.
void shutDownSocket(int fd);

// Resets the connection (RST) at once. The descriptor stays valid for its owner but now names
// a fresh unconnected socket, so the owner's later writes fail and its close is harmless.
void resetSocket(int fd);

}  // namespace devserver
