#pragma once
// The console: the one road for diagnostic lines.
//
// Every line goes through maskSecrets (the secret query keys and every registered secret
// value become "***") and then to the installed sink, standard error by default. Tests install
// a recording sink; the app's --log option installs a file sink. Safe from any thread: lines
// reach the sink one at a time, whole. A sink may itself call console(); the nested line is
// delivered at once, on the same thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using ConsoleSink = std::function<void(std::string_view line)>;

// Writes one line (without its newline; the sink adds what it needs).
void console(std::string_view line);

// Installs a sink and answers the previous one; an empty sink restores standard error.
ConsoleSink setConsoleSink(ConsoleSink sink);

// A sink that appends each line and a newline to the file at `path` (created if missing,
// owner-only permissions), or nullopt when the file cannot be opened.
std::optional<ConsoleSink> fileConsoleSink(const std::string& path);

// Values masked wherever they appear in later lines (settings such as keys and passwords).
// Empty values are ignored.
void addConsoleSecret(std::string value);
void removeAllConsoleSecrets();

}  // namespace platform
