#pragma once
// Fault switches a test sets on the devserver, for one path, a path family or every request.
// Several may be on at once; they act in this order: delay, then resetConnection or closeEarly
// (no answer at all), else the route's answer with status, notJson, Range (unless ignoreRange),
// gzip, and finally the way it is sent (chunked, truncatedBody, slowBodySeconds or
// dripSeconds).

#include <optional>

namespace devserver {

struct Switches {
    double delaySeconds = 0;  // wait this long before answering (cut short when the server stops)
    std::optional<int> status = std::nullopt;  // answer with this status (body kept)
    bool notJson = false;  // replace the body with an HTML error page (text/html)
    bool truncatedBody =
        false;                // Content-Length announces the whole body, half is sent, then close
    bool closeEarly = false;  // close the connection without sending anything
    bool resetConnection = false;  // reset the connection (RST) without sending anything
    bool ignoreRange = false;      // answer 200 with the whole content to a Range request
    bool chunked = false;          // send with Transfer-Encoding: chunked, no Content-Length
    bool gzip = false;  // Content-Encoding: gzip when the request's Accept-Encoding allows gzip
    // Spread the sending of the body over this long, in about ten pieces (for progress and
    // cancellation in the middle of a download); the head goes out at once.
    double slowBodySeconds = 0;
    // Send the body one byte at a time, pausing this long before each byte: a server that
    // keeps a transfer moving, so no inactivity limit ends it, but takes very long to finish.
    double dripSeconds = 0;
    // 0: the switches hold until changed; N > 0: they apply to the next N requests only, then the
    // entry is removed (so a retry can succeed).
    int times = 0;
};

}  // namespace devserver
