/*
 * Sends log lines to one process-wide sink, or to standard error when none is set. Each line first
 * goes through maskSecrets with the registered values. A single lock guards the sink and the
 * secrets and stays held while the sink runs, so lines from several threads come out one at a
 * time.
 */
#include "platform/foundation/Console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/foundation/Redaction.h"

namespace platform {

namespace {

struct ConsoleState {
    // Recursive because a sink runs under this lock and may itself call back in here, for instance
    // to replace the sink; a plain mutex would deadlock.
    std::recursive_mutex mutex;
    ConsoleSink sink;
    std::vector<std::string> secrets;
};

ConsoleState& state() {
    static ConsoleState* s = new ConsoleState;  // never destroyed: lines may come at exit
    return *s;
}

void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take only part of the data, so the loop goes on with the rest. An interrupted
        // call is retried; another error drops what is left without a report.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

void writeLine(int fd, std::string_view line) {
    std::string buffer(line);
    // The newline joins the line in one buffer, so that both normally go out in a single write.
    buffer += '\n';
    writeAll(fd, buffer);
}

// Owns the descriptor of a log file; closed when the last copy of its sink goes.
struct LogFile {
    explicit LogFile(int fd) : fd(fd) {}
    ~LogFile() { ::close(fd); }
    // A copy would close the same descriptor twice.
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    int fd;
};

}  // namespace

void console(std::string_view line) {
    ConsoleState& s = state();
    std::lock_guard lock(s.mutex);
    std::string masked = maskSecrets(line, s.secrets);
    if (s.sink) {
        // A copy, so a sink that replaces itself while running stays alive until it returns.
        ConsoleSink sink = s.sink;
        sink(masked);
    } else {
        writeLine(STDERR_FILENO, masked);
    }
}

ConsoleSink setConsoleSink(ConsoleSink sink) {
    ConsoleState& s = state();
    std::lock_guard lock(s.mutex);
    // Handing back the old sink lets the caller restore it later; passing an empty sink returns
    // the output to standard error.
    ConsoleSink previous = std::move(s.sink);
    s.sink = std::move(sink);
    return previous;
}

std::optional<ConsoleSink> fileConsoleSink(const std::string& path) {
    // Appends to an existing log, creates a new one with access for the owner only, and does not
    // pass the descriptor on to programs started with exec.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    // Copies of the sink share this one LogFile, so the descriptor stays open as long as one of
    // them exists.
    auto file = std::make_shared<LogFile>(fd);
    return ConsoleSink([file](std::string_view line) { writeLine(file->fd, line); });
}

void addConsoleSecret(std::string value) {
    if (value.empty())
        return;
    ConsoleState& s = state();
    std::lock_guard lock(s.mutex);
    s.secrets.push_back(std::move(value));
}

void removeAllConsoleSecrets() {
    ConsoleState& s = state();
    std::lock_guard lock(s.mutex);
    s.secrets.clear();
}

}  // namespace platform
