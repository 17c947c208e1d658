#include "tests/support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

RawExchange rawExchange(int port, std::string_view request, std::chrono::milliseconds timeout) {
    RawExchange exchange;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return exchange;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return exchange;
    }
    exchange.connected = true;
    size_t sent = 0;
    while (sent < request.size()) {
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[16384];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            exchange.timedOut = true;
            break;
        }
        pollfd waiting{fd, POLLIN, 0};
        int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready == 0)
            continue;
        if (ready < 0 && errno == EINTR)
            continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            exchange.received.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == ECONNRESET)
            exchange.reset = true;
        break;
    }
    ::close(fd);
    return exchange;
}

std::string rawGetRequest(std::string_view target, std::string_view extraHeaders) {
    std::string request = "GET " + std::string(target) + " HTTP/1.1\r\n";
    request += "Host: 127.0.0.1\r\nConnection: close\r\n";
    request += extraHeaders;
    request += "\r\n";
    return request;
}

}  // namespace testing_support
