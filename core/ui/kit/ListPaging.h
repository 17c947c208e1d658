#pragma once
// How a district list screen pages: the keys it sends for the next page, the counter that
// numbers it and when that counter moves, when the list stops offering more, and whether the
// page is read synchronously on the main thread or with an asynchronous GET. Each list screen
// states its convention in one ListPaging value.

#include <cstddef>
#include <optional>

namespace core {

struct ListPaging {
    // Where "&pageNum=10&PageStart=%d" goes: after the list address, or in place of the
    // "&pageNum=..&PageStart=.." the list address already carries (appended when it has none).
    enum class Keys { Append, Replace };
    // What PageStart is: the counter itself (2, 3, 4, ...) or ten times it (10, 20, 30, ...).
    enum class Start { PageIndex, Offset };
    // When the counter grows by one: only after a page that brought rows, before every fetch,
    // or after every fetch whatever it brought.
    enum class Advance { WithRows, BeforeFetch, AfterFetch };
    enum class Fetch { Synchronous, Asynchronous };

    Keys keys = Keys::Append;
    Start start = Start::PageIndex;
    // The counter when the screen is made and after resetPageCounter().
    int firstCounter = 2;
    Advance advance = Advance::WithRows;
    // The list stops offering more once it holds this many rows; nothing: it never stops.
    std::optional<std::size_t> stopAtRows;
    Fetch fetch = Fetch::Synchronous;
    int pageSize = 10;

    // The usual conventions differ only in these three; the rest keeps its defaults.
    static ListPaging of(Start start, int firstCounter, Advance advance) {
        ListPaging paging;
        paging.start = start;
        paging.firstCounter = firstCounter;
        paging.advance = advance;
        return paging;
    }

    // The PageStart value for `counter`.
    int pageStartFor(int counter) const { return start == Start::Offset ? counter * 10 : counter; }
};

}  // namespace core
