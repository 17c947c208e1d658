/*
 * Sends raw bytes to a loopback port and takes apart whatever comes back, without an HTTP library
 * in between. A test typically builds a request with rawGetRequest, passes it to rawExchange,
 * hands the received bytes to parseRawAnswer and, for a chunked body, passes the answer's body on
 * to dechunk. The parsers keep no state and accept cut-off input, reporting it through flags.
 */
#include "tests/support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdlib>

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
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the test process. After a failed send the loop below still reads what
        // the peer answered.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    // The time-out covers reading alone, as the clock starts once sending is over. It is one
    // deadline for the whole answer, so a slow trickle of bytes cannot extend it.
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
        // Nothing arrived; the check at the top of the loop then finds the time used up and sets
        // timedOut.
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
        // An orderly close (n == 0) ends the loop with neither flag set. Bytes read before a reset
        // stay in received.
        if (n < 0 && errno == ECONNRESET)
            exchange.reset = true;
        break;
    }
    ::close(fd);
    return exchange;
}

std::string rawGetRequest(std::string_view target, std::string_view extraHeaders) {
    std::string request = "GET " + std::string(target) + " HTTP/1.1\r\n";
    // "Connection: close" asks the server to end the stream after its answer, which is what lets
    // rawExchange finish before its time-out.
    request += "Host: 127.0.0.1\r\nConnection: close\r\n";
    request += extraHeaders;
    request += "\r\n";
    return request;
}

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string RawAnswer::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // The lengths are compared first because strncasecmp looks at key.size() characters only
        // and would otherwise accept a mere prefix of a longer name.
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), key.size()) == 0) {
            return value;
        }
    }
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() answers alike.
bool RawAnswer::hasHeader(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), key.size()) == 0) {
            return true;
        }
    }
    return false;
}

RawAnswer parseRawAnswer(std::string_view received) {
    RawAnswer answer;
    size_t headEnd = received.find("\r\n\r\n");
    // Without a blank line headEnd is npos, so everything received counts as head and body stays
    // empty.
    std::string_view head = received.substr(0, headEnd);
    if (headEnd != std::string_view::npos) {
        answer.headComplete = true;
        answer.body = std::string(received.substr(headEnd + 4));
    }
    size_t lineEnd = head.find("\r\n");
    std::string_view statusLine = head.substr(0, lineEnd);
    if (size_t space = statusLine.find(' '); space != std::string_view::npos) {
        // For "HTTP/1.1 200 OK" the space is at 8 and the three characters from 9 give 200.
        // Without a space status stays 0.
        answer.status = std::atoi(std::string(statusLine.substr(space + 1, 3)).c_str());
    }
    while (lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        // The head stops before the blank line's CRLFs, so its last line has no ending of its own:
        // it runs to the end of head, and the npos in lineEnd then ends the loop.
        std::string_view line = head.substr(
            start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        answer.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                    std::string(trimmed(line.substr(colon + 1))));
    }
    return answer;
}

Dechunked dechunk(std::string_view body) {
    Dechunked result;
    size_t at = 0;
    for (;;) {
        size_t lineEnd = body.find("\r\n", at);
        if (lineEnd == std::string_view::npos)
            return result;
        // The size is hexadecimal, and strtoul stops at the first other character, so "1a;x=y"
        // gives 26.
        size_t size = std::strtoul(std::string(body.substr(at, lineEnd - at)).c_str(), nullptr, 16);
        at = lineEnd + 2;
        if (size == 0) {
            result.complete = true;
            return result;
        }
        // The body was cut off inside a chunk: the part that came is kept but not counted, and
        // complete stays false. "5\r\nhel" gives "hel" with chunks 0.
        if (at + size > body.size()) {
            result.data.append(body.substr(at));
            return result;
        }
        result.data.append(body.substr(at, size));
        ++result.chunks;
        // Skips the data and its CRLF. In "5\r\nhello\r\n0\r\n\r\n" the data starts at 3, so at
        // becomes 10, where the "0" line stands.
        at += size + 2;
    }
}

}  // namespace testing_support
