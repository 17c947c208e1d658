// Download throughput of the HTTP client against the curl command-line tool: one 64 MB file
// served by the in-process devserver over loopback, fetched alternately by
//   - the client as a DownloadRequest to a file (the newspaper's road),
//   - the client as a GET whose body is handed over in chunks and dropped,
//   - `curl -s -o /dev/null`,
// five times each; medians are compared. Prints the throughput ratios (goal: at least 0.9).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/DownloadRequest.h"
#include "platform/net/HttpRequest.h"
#include "tools/devserver/Server.h"

namespace {

using bench::median;
using bench::seconds;

constexpr std::size_t kSize = 64u << 20;
constexpr int kRounds = 5;

std::string scratchFolder() {
    // A memory-backed folder where there is one, so the file system is not what is measured.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    if (const char* t = std::getenv("TMPDIR"); t && *t && base == "/tmp")
        base = t;
    std::string pattern = base + "/bench-download-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

bool makeSource(const std::string& path) {
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> block(1 << 17);
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < kSize; written += block.size() * 8) {
        for (auto& word : block)
            word = random();
        out.write(reinterpret_cast<const char*>(block.data()),
                  static_cast<std::streamsize>(block.size() * 8));
    }
    return static_cast<bool>(out);
}

// Seconds for one client download to a file; negative on failure.
double clientDownload(const std::string& url, const std::string& destination) {
    std::filesystem::remove(destination);
    auto request = platform::DownloadRequest::requestWithUrl(url);
    request->setDownloadDestinationPath(destination);
    double start = seconds();
    request->startAsynchronous();
    platform::RunLoop::main().runUntil([&] { return request->isFinished(); }, 120);
    double elapsed = seconds() - start;
    if (request->error() || std::filesystem::file_size(destination) != kSize) {
        std::fprintf(stderr, "client download failed: %s\n",
                     request->error() ? request->error()->description().c_str() : "short file");
        return -1;
    }
    return elapsed;
}

// Seconds for one client GET whose chunks are counted and dropped; negative on failure.
double clientStream(const std::string& url) {
    auto request = platform::HttpRequest::requestWithUrl(url);
    std::size_t received = 0;
    request->onData = [&](platform::HttpRequest&, const platform::Bytes& chunk) {
        received += chunk.size();
    };
    double start = seconds();
    request->startAsynchronous();
    platform::RunLoop::main().runUntil([&] { return request->isFinished(); }, 120);
    double elapsed = seconds() - start;
    if (request->error() || received != kSize) {
        std::fprintf(stderr, "client stream failed\n");
        return -1;
    }
    return elapsed;
}

// Seconds for one run of the curl tool, process start included; negative on failure.
double curlTool(const std::string& url) {
    double start = seconds();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execlp("curl", "curl", "-s", "-o", "/dev/null", url.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "curl failed\n");
        return -1;
    }
    return seconds() - start;
}

}  // namespace

int main() {
    std::string folder = scratchFolder();
    if (folder.empty() || !makeSource(folder + "/source.bin")) {
        std::fprintf(stderr, "cannot write the 64 MB source file\n");
        return 1;
    }
    devserver::Server server;
    server.serveFile("/paper.pdf", folder + "/source.bin");
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "devserver: %s\n", started.error().c_str());
        return 1;
    }
    std::string url = server.baseUrl() + "/paper.pdf";
    std::string destination = folder + "/paper-copy.pdf";

    // One of each first, to warm the file cache, the server and the client's worker.
    if (clientDownload(url, destination) < 0 || clientStream(url) < 0 || curlTool(url) < 0)
        return 1;
    std::vector<double> download, stream, curl;
    for (int round = 0; round < kRounds; ++round) {
        double d = clientDownload(url, destination);
        double s = clientStream(url);
        double c = curlTool(url);
        if (d < 0 || s < 0 || c < 0)
            return 1;
        download.push_back(d);
        stream.push_back(s);
        curl.push_back(c);
    }
    server.stop();
    std::filesystem::remove_all(folder);

    auto mbps = [](double t) { return static_cast<double>(kSize) / t / (1 << 20); };
    double d = median(download), s = median(stream), c = median(curl);
    std::printf("64 MB over loopback, median of %d rounds (nproc %ld)\n", kRounds,
                ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("  client download to file   %8.1f ms  %8.1f MB/s\n", d * 1000, mbps(d));
    std::printf("  client GET, body dropped  %8.1f ms  %8.1f MB/s\n", s * 1000, mbps(s));
    std::printf("  curl -s -o /dev/null      %8.1f ms  %8.1f MB/s\n", c * 1000, mbps(c));
    std::printf("ratio download/curl %.2f, GET/curl %.2f (goal: at least 0.90)\n", c / d, c / s);
    return 0;
}
