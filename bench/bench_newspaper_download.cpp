// The newspaper's download manager against the curl tool: one 64 MB PDF served by the
// in-process devserver over loopback, fetched alternately by the manager into Documents (the
// road of a tapped page: temporary file, progress reports, the PDF check, the move into place)
// and by `curl -s -o FILE` into the same folder (process start included), five times each;
// medians are compared. Prints the throughput ratio (goal: at least 0.95).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "features/newspaper/NewspaperDownloadManager.h"
#include "features/newspaper/PageFileName.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/devserver/Server.h"

namespace {

constexpr std::size_t kSize = 64u << 20;
constexpr int kRounds = 5;

// Seconds for one page download by the manager; negative on failure.
double managerDownload(features::NewspaperDownloadManager& manager, const platform::Value& row) {
    std::string file =
        features::NewspaperDownloadManager::documentsPath(features::pageFileName(row));
    std::filesystem::remove(file);
    double start = bench::seconds();
    if (!manager.start(row, 0))
        return -1;
    platform::RunLoop::main().runUntil([&] { return !manager.isRunning(); }, 120);
    double elapsed = bench::seconds() - start;
    std::error_code error;
    if (std::filesystem::file_size(file, error) != kSize) {
        std::fprintf(stderr, "manager download failed\n");
        return -1;
    }
    return elapsed;
}

// Seconds for one run of the curl tool to a file, process start included; negative on failure.
double curlTool(const std::string& url, const std::string& file) {
    std::filesystem::remove(file);
    double elapsed = bench::timedToolRun({"curl", "-s", "-o", file, url});
    if (elapsed < 0)
        std::fprintf(stderr, "curl failed\n");
    return elapsed;
}

}  // namespace

int main() {
    std::string folder = bench::scratchFolder("bench-newspaper");
    if (folder.empty() || !bench::writeRandomFile(folder + "/source.bin", kSize, "%PDF-1.4\n")) {
        std::fprintf(stderr, "cannot write the 64 MB source file\n");
        return 1;
    }
    platform::AppFolders folders = platform::AppFolders::underRoot(folder + "/app");
    if (!folders.createAll()) {
        std::fprintf(stderr, "cannot make the application folders\n");
        return 1;
    }
    platform::AppFolders::setCurrent(folders);
    platform::UserDefaults::setStandardUserDefaults(platform::UserDefaults::inMemory());
    // The progress lines are the app's; the terminal's speed is not what is measured.
    platform::setConsoleSink([](std::string_view) {});

    devserver::Server server;
    server.serveFile("/newspaper/paper.pdf", folder + "/source.bin");
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "devserver: %s\n", started.error().c_str());
        return 1;
    }
    std::string url = server.baseUrl() + "/newspaper/paper.pdf";
    platform::Value row(platform::Dictionary{
        {"periodical", "01"}, {"time", "2013-06-28"}, {"title", "bench"}, {"loadurl", url}});
    std::string curlFile = folders.documentsDirectory() + "/curl-copy.pdf";
    auto manager = std::make_shared<features::NewspaperDownloadManager>();

    // One of each first, to warm the file cache, the server and the client's worker.
    if (managerDownload(*manager, row) < 0 || curlTool(url, curlFile) < 0)
        return 1;
    std::vector<double> ours, curl;
    for (int round = 0; round < kRounds; ++round) {
        double d = managerDownload(*manager, row);
        double c = curlTool(url, curlFile);
        if (d < 0 || c < 0)
            return 1;
        ours.push_back(d);
        curl.push_back(c);
    }
    manager.reset();
    server.stop();
    std::filesystem::remove_all(folder);

    auto mbps = [](double t) { return static_cast<double>(kSize) / t / (1 << 20); };
    double d = bench::median(ours), c = bench::median(curl);
    std::printf("64 MB page over loopback, median of %d rounds (nproc %ld)\n", kRounds,
                ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("  download manager to Documents  %8.1f ms  %8.1f MB/s\n", d * 1000, mbps(d));
    std::printf("  curl -s -o FILE                %8.1f ms  %8.1f MB/s\n", c * 1000, mbps(c));
    std::printf("ratio manager/curl %.2f (goal: at least 0.95)\n", c / d);
    return 0;
}
