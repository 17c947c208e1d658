/*
 * Serves a generated HLS film, making it with ffmpeg when the cache does not hold it yet. A
 * request is first checked against the video list and the permitted file names; only then does
 * `VideoStream::folder` look in memory, then on disk, and finally run ffmpeg through `runProgram`.
 * The film is built in a work folder and renamed into place, so a playlist under the final name
 * marks a finished stream. A mutex lets one caller at a time do this, and every listed video gets
 * the same film.
 */
#include "tools/devserver/VideoStream.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

extern char** environ;

namespace devserver {

namespace {

// Bump when the ffmpeg arguments change, so an older stream in the cache is not used.
constexpr const char* kStreamName = "hls-v1";

// Runs `arguments` (found on PATH) and waits at most `limit`; answers its exit status.
platform::Status runProgram(std::vector<std::string> arguments, std::chrono::seconds limit) {
    // The pointers lead into the strings of `arguments`, which is taken by value and so stays
    // alive and unchanged through the spawn. The list must end with a null pointer.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty standard input the program cannot read from the server's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The server blocks its stop signals and ignores SIGPIPE; the program gets the defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags the mask and the default signals set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // `posix_spawnp` returns the error number itself, so the message uses `spawned` and not
    // `errno`.
    if (spawned != 0)
        return platform::Failure{arguments[0] + " could not be started: " + std::strerror(spawned)};
    auto deadline = std::chrono::steady_clock::now() + limit;
    // `waitpid` has no timeout, so the child is polled every 20 ms until it ends or the deadline
    // passes. Death by a signal counts as failure too. The number in the message is the raw wait
    // status: on Linux, exit code 1 shows as 256.
    while (true) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return {};
            return platform::Failure{arguments[0] + " failed (status " + std::to_string(status) +
                                     ")"};
        }
        if (done < 0)
            return platform::Failure{arguments[0] + ": " + std::strerror(errno)};
        // After the kill a blocking `waitpid` collects the child, so no zombie is left behind.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return platform::Failure{arguments[0] + " took too long"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Accepts "segment", one to four decimal digits and ".ts". "segment0.ts" has 11 characters, more
// than the 10 of head and tail, and passes; "segment.ts" has exactly 10 and fails, as does
// "segment12345.ts" with five digits. Since only digits may vary, an accepted name holds no path
// separator.
bool isSegmentName(std::string_view name) {
    constexpr std::string_view head = "segment", tail = ".ts";
    if (name.size() <= head.size() + tail.size() || name.substr(0, head.size()) != head ||
        name.substr(name.size() - tail.size()) != tail)
        return false;
    std::string_view digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    return digits.size() <= 4 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A variable counts only when it holds an absolute path; an unset, empty or relative value falls
// through to the next choice.
std::string defaultCacheDir() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::string(cache) + "/district-devserver";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.cache/district-devserver";
    return (std::filesystem::temp_directory_path() / "district-devserver").string();
}

VideoStream::VideoStream(std::string cacheDir)
    : cacheDir_(cacheDir.empty() ? defaultCacheDir() : std::move(cacheDir)) {}

// The lock is held through the ffmpeg run, so other callers wait for that result, for up to two
// minutes or so. `folder_` is set only on success, so a failed attempt is repeated by the next
// call.
platform::Result<std::string> VideoStream::folder() {
    std::lock_guard lock(mutex_);
    if (!folder_.empty())
        return folder_;
    namespace fs = std::filesystem;
    fs::path target = fs::path(cacheDir_) / kStreamName;
    std::error_code error;
    if (fs::exists(target / "v.m3u8", error)) {
        folder_ = target.string();
        return folder_;
    }
    fs::create_directories(cacheDir_, error);
    // The process id keeps two servers sharing a cache out of each other's work folder. It sits
    // beside the target so that a plain rename can move it.
    fs::path work =
        fs::path(cacheDir_) / (std::string(kStreamName) + ".tmp-" + std::to_string(::getpid()));
    // Leftovers from an earlier process with the same id must go first, because
    // `create_directories` returns false for a folder that already exists.
    fs::remove_all(work, error);
    if (!fs::create_directories(work, error))
        return platform::Failure{"cannot make " + work.string() + ": " + error.message()};
    // At 25 frames a second, a key frame at least every 50 frames falls every 2 seconds, matching
    // "-hls_time", so 8 seconds give about four segments. A list size of 0 keeps all of them in
    // the playlist.
    auto made = runProgram({"ffmpeg",
                            "-nostdin",
                            "-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            "testsrc=size=320x240:rate=25:duration=8",
                            "-f",
                            "lavfi",
                            "-i",
                            "sine=frequency=440:sample_rate=44100:duration=8",
                            "-c:v",
                            "libx264",
                            "-preset",
                            "veryfast",
                            "-pix_fmt",
                            "yuv420p",
                            "-g",
                            "50",
                            "-c:a",
                            "aac",
                            "-b:a",
                            "64k",
                            "-f",
                            "hls",
                            "-hls_time",
                            "2",
                            "-hls_list_size",
                            "0",
                            "-hls_segment_filename",
                            (work / "segment%d.ts").string(),
                            (work / "v.m3u8").string()},
                           std::chrono::seconds(120));
    if (!made) {
        fs::remove_all(work, error);
        return platform::Failure{made.error()};
    }
    // The rename fails if another process has already put its finished folder there. That stream
    // is just as usable, so only a missing playlist is an error.
    fs::rename(work, target, error);
    if (error && !fs::exists(target / "v.m3u8")) {
        fs::remove_all(work, error);
        return platform::Failure{"cannot keep the video stream in " + target.string()};
    }
    // Removes the work folder when the other process's stream was kept; after a successful rename
    // there is nothing left to remove.
    fs::remove_all(work, error);
    folder_ = target.string();
    return folder_;
}

// The handler holds its own reference to `site`, which keeps the video list and stream alive as
// long as the route.
void registerVideoStream(Server& server, std::shared_ptr<const SampleSite> site) {
    server.routePrefix(
        "GET", std::string(addresses::kVideoPrefix),
        [site](const Request& request, Response& response) {
            // "<dept>/type/mp4/<file>"
            std::string_view rest =
                std::string_view(request.path).substr(addresses::kVideoPrefix.size());
            constexpr std::string_view middle = "/type/mp4/";
            // For "12/type/mp4/segment0.ts" the marker is found at 2, so `dept` is "12" and `file`
            // starts at 2 + 10 = 12. Without the marker both are empty and the request ends in
            // 404.
            size_t at = rest.find(middle);
            std::string_view dept = at == std::string_view::npos ? "" : rest.substr(0, at);
            std::string_view file =
                at == std::string_view::npos ? "" : rest.substr(at + middle.size());
            bool known = false;
            if (const PublicList* videos = site->data().publicList("视频")) {
                for (const auto& video : videos->items)
                    known = known || (!dept.empty() && video.dept == dept);
            }
            // This comes before `folder()`, so an unknown video or file name does not start
            // ffmpeg, and only these name forms are joined to the folder path below.
            if (!known || (file != "v.m3u8" && !isSegmentName(file))) {
                response.status = 404;
                response.body = "no such video";
                return;
            }
            auto folder = site->video().folder();
            if (!folder) {
                response.status = 503;
                response.body = "the video stream could not be made: " + folder.error();
                return;
            }
            response.setFile(*folder + "/" + std::string(file));
            response.contentType =
                file == "v.m3u8" ? "application/vnd.apple.mpegurl" : "video/mp2t";
        });
}

}  // namespace devserver
