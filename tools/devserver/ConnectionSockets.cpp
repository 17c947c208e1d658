/*
 * Finds this process's connections by scanning its descriptors in /proc and ends them at socket
 * level. The numbers found are borrowed: they hold only as long as their owner keeps them open.
 */
#include "tools/devserver/ConnectionSockets.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace devserver {

namespace {

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    // Other families, such as Unix sockets, match no real port.
    return -1;
}

}  // namespace

std::vector<int> connectedSockets(int localPort, int remotePort) {
    std::vector<int> found;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return found;
    int own = dirfd(folder);
    while (dirent* entry = readdir(folder)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are no numbers, and the descriptor opened for this scan.
        if (end == entry->d_name || *end != '\0' || fd == own)
            continue;
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        // Fails for descriptors that are not sockets.
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
            continue;
        }
        if (portOf(local) != localPort)
            continue;
        sockaddr_storage peer{};
        length = sizeof peer;
        // Fails for a listening socket, which has the local port but no peer.
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
            continue;
        }
        if (remotePort != 0 && portOf(peer) != remotePort)
            continue;
        found.push_back(static_cast<int>(fd));
    }
    closedir(folder);
    return found;
}

void shutDownSocket(int fd) {
    ::shutdown(fd, SHUT_RDWR);
}

void resetSocket(int fd) {
    linger immediate{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
    // Takes over the number of fd. Just closing fd would free that number for an unrelated file
    // while its owner still uses it.
    int replacement = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without a replacement the connection is shut down instead, and fd stays open.
    if (replacement < 0) {
        ::shutdown(fd, SHUT_RDWR);
        return;
    }
    // Closing the last reference with a zero linger sends the reset.
    ::dup2(replacement, fd);
    ::close(replacement);
}

}  // namespace devserver
