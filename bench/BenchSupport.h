#pragma once
// What the benchmark programs that race a command-line tool share: a monotonic stopwatch, the
// median of the rounds, a scratch folder in memory where there is one, a file of random bytes
// and one timed run of a tool.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A new folder "<name>-XXXXXX" on a memory-backed file system where there is one, so the disk
// is not what is measured; "" when none could be made.
inline std::string scratchFolder(std::string_view name) {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    if (const char* t = std::getenv("TMPDIR"); t && *t && base == "/tmp")
        base = t;
    std::string pattern = base + "/" + std::string(name) + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// `size` bytes: `head`, then pseudo-random bytes (the same on every run).
inline bool writeRandomFile(const std::string& path, std::size_t size, std::string_view head = {}) {
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> block(1 << 17);
    std::ofstream out(path, std::ios::binary);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    for (std::size_t written = head.size(); written < size;) {
        for (auto& word : block)
            word = random();
        std::size_t bytes = std::min(block.size() * 8, size - written);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(bytes));
        written += bytes;
    }
    return static_cast<bool>(out);
}

// Seconds for one run of the tool `arguments[0]` (found on the PATH), process start included;
// negative when it could not run or did not exit with 0.
inline double timedToolRun(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    double start = seconds();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return seconds() - start;
}

}  // namespace bench
