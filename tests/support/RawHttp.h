#pragma once
// A bare TCP exchange with a loopback server, for tests that must see exactly what went over
// the wire (a short body, no answer at all, a reset) where an HTTP client would hide it.

#include <chrono>
#include <string>
#include <string_view>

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

}  // namespace testing_support
