#pragma once
// A bare TCP exchange with a loopback server, for tests that must see exactly what went over
// the wire (a short body, no answer at all, a reset) where an HTTP client would hide it.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

struct RawExchange {
    bool connected = false;  // false: the connection was refused or failed
    bool reset = false;      // the peer reset the connection (ECONNRESET)
    bool timedOut = false;   // nothing ended the answer within the time-out
    std::string received;    // every byte read until end-of-stream, reset or time-out
};

// Connects to 127.0.0.1:port, sends `request` as it is and reads until the peer closes.
RawExchange rawExchange(int port, std::string_view request,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

// "GET <target> HTTP/1.1" with Host and "Connection: close", plus `extraHeaders` (each line
// ending in "\r\n").
std::string rawGetRequest(std::string_view target, std::string_view extraHeaders = {});

// The parts of a received answer. `body` is every byte after the blank line, as sent (chunk
// framing kept); `headComplete` is false when no blank line ended the head.
struct RawAnswer {
    bool headComplete = false;
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (any case), or "" when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};
RawAnswer parseRawAnswer(std::string_view received);

// A chunked body's data; `complete` says whether the last (empty) chunk came.
struct Dechunked {
    std::string data;
    int chunks = 0;
    bool complete = false;
};
Dechunked dechunk(std::string_view body);

}  // namespace testing_support
