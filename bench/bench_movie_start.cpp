// Time from a movie player's prepare to its first decoded picture of the local HLS stream (the
// video service's stream of the sample site, served by the in-process devserver), against
// `gst-launch-1.0 playbin` on the same stream, alternately, several rounds; medians compared.
//
//  - the player: MoviePlayer with its GStreamer engine, prepared as the video screen does
//    (prepareToPlay, play at the first known load state), timed until currentFrame() answers
//    a picture. Cold: this program started anew for one player ("--first-picture URL"), timed
//    from its start to its line saying so, so it pays for starting GStreamer and loading the
//    plugins as gst-launch does. Warm: in this process, GStreamer started by a first player.
//  - gst-launch: playbin with fakesinks, the video sink printing each buffer (-v, silent off),
//    timed from the process start to the first buffer line of the video sink.
// Prints the ratio cold player / gst-launch (goal: at most 1.1).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SampleSiteServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayer.h"
#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace {

using bench::median;
using bench::seconds;

constexpr int kRounds = 7;

// Seconds from prepare to the first picture; negative on failure.
double playerFirstFrame(const std::string& url) {
    auto player = platform::MoviePlayer::playerWithContentUrl(url);
    player->setControlStyle(platform::MovieControlStyle::Embedded);
    double start = seconds();
    player->prepareToPlay();
    bool playing = false;
    bool ok = platform::RunLoop::main().runUntil(
        [&] {
            if (!playing && player->loadState() != platform::MovieLoadState::Unknown) {
                player->play();
                playing = true;
            }
            return player->currentFrame() != nullptr;
        },
        30);
    double elapsed = seconds() - start;
    return ok ? elapsed : -1;
}

// Seconds from the start of `command` to its first output line holding `marker`; negative
// when none came.
double untilLine(const std::string& command, const std::string& marker) {
    double start = seconds();
    FILE* out = ::popen(command.c_str(), "r");
    if (!out)
        return -1;
    char line[4096];
    double found = -1;
    while (std::fgets(line, sizeof line, out)) {
        if (found < 0 && std::string(line).find(marker) != std::string::npos)
            found = seconds() - start;
    }
    ::pclose(out);
    return found;
}

double gstLaunchFirstFrame(const std::string& url) {
    return untilLine("stdbuf -oL gst-launch-1.0 -v playbin uri=" + url +
                         " audio-sink=fakesink \"video-sink=fakesink name=vsink silent=false\""
                         " 2>&1",
                     "(vsink:sink)");
}

// This program started for one player.
double coldPlayerFirstFrame(const std::string& url) {
    return untilLine(std::filesystem::read_symlink("/proc/self/exe").string() +
                         " --first-picture " + url + " 2>&1",
                     "first picture");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--first-picture") {
        if (playerFirstFrame(argv[2]) < 0)
            return 1;
        std::printf("first picture\n");
        std::fflush(stdout);
        std::_Exit(0);  // the player's pipeline is not waited for
    }
    std::string cache = std::filesystem::temp_directory_path() / "bench-movie-start";
    std::filesystem::create_directories(cache);
    auto served = bench::serveSampleSite(cache);
    if (!served)
        return 1;
    devserver::Server& server = *served->server;
    const std::string url = server.baseUrl() + "/player/getM3U8/vid/yx2013promo/type/mp4/v.m3u8";

    // One of each first: the stream is made, GStreamer started, the files cached.
    if (playerFirstFrame(url) < 0 || gstLaunchFirstFrame(url) < 0 ||
        coldPlayerFirstFrame(url) < 0) {
        std::fprintf(stderr, "no first picture (is gst-launch-1.0 installed?)\n");
        return 1;
    }
    std::vector<double> cold, warm, launch;
    for (int round = 0; round < kRounds; ++round) {
        double c = coldPlayerFirstFrame(url);
        double w = playerFirstFrame(url);
        double l = gstLaunchFirstFrame(url);
        if (c < 0 || w < 0 || l < 0)
            return 1;
        cold.push_back(c);
        warm.push_back(w);
        launch.push_back(l);
    }
    server.stop();

    double c = median(cold), w = median(warm), l = median(launch);
    std::printf(
        "prepare to first picture of the local HLS stream, median of %d rounds (nproc %ld)\n",
        kRounds, ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("  movie player, new process         %8.1f ms\n", c * 1000);
    std::printf("  gst-launch-1.0 playbin            %8.1f ms\n", l * 1000);
    std::printf("  movie player, GStreamer started   %8.1f ms\n", w * 1000);
    std::printf("ratio player / gst-launch %.2f (goal: at most 1.10)\n", c / l);
    return 0;
}
