// The whole app as a user drives it, headless, against the sample site on loopback: the
// `district` program of the build folder (DISTRICT_BUILD_DIR, default build/bench) runs scripts
// (platform/host/ScriptRunner.h) that tap the home grid and report what they saw.
//
//   tap      tap to content: for each home-grid feature, from the tap on its grid button (the
//            finger's lift) to the end of the first frame that shows a text of its first rows
//            (or its page's title), less the server's own time for the answers that overlap
//            that span; median of the rounds
//   scroll   a fling through each list screen: the slowest and the median frame (work due,
//            lay-out and drawing at scale 2) over the two seconds after the finger lifts, as a
//            share of a 60 Hz frame
//   memory   proportional set size after visiting every feature and one row of each, the
//            growth after ten more rounds of opening and leaving every feature, and the CPU
//            time of ten idle seconds
//
//     bench_bench_app_run [tap|scroll|memory ...] [--rounds N]      (all three by default)
//     bench_bench_app_run --script FILE        runs one script the same way and prints its log
//
// A screen of the table the program does not have yet (its factory still the placeholder)
// reports "no frame" and the rest go on.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SampleSiteServer.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/HeadlessAppRun.h"
#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
// A pushed screen's back button (55 x 40 at the left of its title bar), then a feature's menu
// button and the menu's home header, back to the home grid.
constexpr const char* kBack = "tap 27 40\nwait-idle 5\n";
constexpr const char* kLeave = "tap 32 42\nwait-idle 5\nframes 0.05\ntap 60 45\nwait-idle 5\n";

struct Feature {
    int index;  // in the home grid; its button has the tag 1000 + index
    const char* name;
    const char* content;  // a text of its first rows, or its page's title
    const char* openRow;  // script lines that open one detail page from its first screen
};

// The nine features of the home grid, with a text their first screen shows from the sample site.
const Feature kFeatures[] = {
    {0, "news centre", "云溪高新区上半年实现工业总产值", "tap 160 300\nwait-idle 10\n"},
    {1, "district impression", "张", "tap 82 160\nwait-idle 10\n"},
    {2, "service hall", "企业设立登记办事指南", "tap-text 企业设立登记办事指南\nwait-idle 10\n"},
    {3, "policy microblogs", "云溪高新区发布", "tap-text 云溪高新区发布\nwait-idle 10\n"},
    {4, "net spokesperson", "网络发言人论坛", ""},
    {5, "company microblogs", "云芯微电子", "tap-text 云芯微电子\nwait-idle 10\n"},
    {6, "talent service", "企业招聘", "tap-text 企业招聘\nwait-idle 10\n"},
    {7, "newspaper", "第01版2013-06-28", "tap-text 第01版2013-06-28\nwait-idle 10\n"},
    {8, "reading", "数学之美", "tap-text 数学之美\nwait-idle 10\n"},
};

struct ListScreen {
    const char* name;
    const char* open;  // script lines from the home screen to the list
};

const ListScreen kLists[] = {
    {"news", "tap-tag 1000\nwait-idle 10\n"},
    {"service hall", "tap-tag 1002\nwait-idle 10\n"},
    {"albums", "tap-tag 1001\nwait-idle 10\n"},
    {"photos", "tap-tag 1001\nwait-idle 10\nframes 0.1\ntap 82 160\nwait-idle 10\n"},
    {"newspaper", "tap-tag 1007\nwait-idle 10\n"},
    {"vacancies", "tap-tag 1006\nwait-idle 10\ntap-text 企业招聘\nwait-idle 10\n"},
    {"books", "tap-tag 1008\nwait-idle 10\n"},
};

struct Run {
    int status = -1;
    std::string log;
};

Run runApp(const std::string& folder, const std::string& base, const std::string& script) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string settings = folder + "/settings.json";
    (void)platform::writeFileAtomically(
        settings,
        platform::writeJson(platform::Value(testing_support::headlessSettings(base))).value_or(""));
    std::filesystem::permissions(
        settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    (void)platform::writeFileAtomically(folder + "/script.txt", script);
    const std::string command = testing_support::districtBuildFolder() +
                                "/district --headless --screen 320x568 --settings " + settings +
                                " --data-dir " + folder + "/data --config-dir " + folder +
                                "/config --script " + folder + "/script.txt --log " + folder +
                                "/log.txt 2>/dev/null";
    Run run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = platform::readFile(folder + "/log.txt").valueOr("");
    return run;
}

std::vector<std::smatch> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    return found;
}

// Seconds of [from, to] during which the server was making an answer (overlaps counted once).
double serverSeconds(const std::vector<devserver::HandlingTime>& times, double from, double to) {
    std::vector<std::pair<double, double>> spans;
    for (const auto& t : times) {
        double a = std::max(from, t.arrival), b = std::min(to, t.arrival + t.seconds);
        if (b > a)
            spans.emplace_back(a, b);
    }
    std::sort(spans.begin(), spans.end());
    double total = 0, end = from;
    for (auto [a, b] : spans) {
        a = std::max(a, end);
        if (b > a) {
            total += b - a;
            end = b;
        }
    }
    return total;
}

std::string lastLines(const std::string& log) {
    auto at = log.size() > 300 ? log.size() - 300 : 0;
    return log.substr(at);
}

void tapToContent(devserver::Server& server, const std::string& work, int rounds) {
    std::printf("tap to content (ms, less the server's time; goal at most 100)\n");
    std::printf("  %-20s %8s %8s %8s\n", "feature", "median", "slowest", "server");
    const std::regex shown(R"(shown after ([0-9.]+) ms \(touch ([0-9.]+) s, frame ([0-9.]+) s\))");
    for (const Feature& f : kFeatures) {
        std::vector<double> net, server_ms;
        std::string failure;
        for (int round = 0; round < rounds; ++round) {
            server.log().clear();
            std::string script = "wait-idle 10\ntap-tag " + std::to_string(1000 + f.index) +
                                 "\nframe-shows " + f.content + "\n";
            Run run = runApp(work + "/tap", server.baseUrl(), script);
            auto found = matches(run.log, shown);
            if (found.empty()) {
                failure = lastLines(run.log);
                break;
            }
            double ms = std::stod(found[0][1]);
            double s = serverSeconds(server.log().handlingTimes(), std::stod(found[0][2]),
                                     std::stod(found[0][3])) *
                       1000;
            net.push_back(ms - s);
            server_ms.push_back(s);
        }
        if (net.empty()) {
            std::printf("  %-20s no frame: %s\n", f.name, failure.c_str());
            continue;
        }
        std::printf("  %-20s %8.1f %8.1f %8.1f\n", f.name, bench::median(net),
                    *std::max_element(net.begin(), net.end()), bench::median(server_ms));
    }
}

void scrolling(devserver::Server& server, const std::string& work) {
    std::printf(
        "scrolling: a fling, then 2 s of frames (share of a 60 Hz frame; goals 0.25 "
        "slowest, 0.1 median)\n");
    std::printf("  %-14s %7s %8s %8s %8s\n", "list", "frames", "slowest", "median", "(ms)");
    const std::regex frames(R"(frames: ([0-9]+), slowest ([0-9.]+) ms, median ([0-9.]+) ms)");
    for (const ListScreen& list : kLists) {
        std::string script =
            std::string(list.open) + "frames 0.5\ndrag 160 520 160 120 0.08\nframes 2\n";
        Run run = runApp(work + "/scroll", server.baseUrl(), script);
        auto found = matches(run.log, frames);
        if (found.size() < 2) {
            std::printf("  %-14s no frames: %s\n", list.name, lastLines(run.log).c_str());
            continue;
        }
        const auto& m = found.back();
        double slowest = std::stod(m[2]), median = std::stod(m[3]);
        std::printf("  %-14s %7s %8.2f %8.2f %5.1f/%.1f\n", list.name, m[1].str().c_str(),
                    slowest / kFrameMs, median / kFrameMs, slowest, median);
    }
}

void memory(devserver::Server& server, const std::string& work) {
    std::string visit;
    for (const Feature& f : kFeatures)
        visit += "tap-tag " + std::to_string(1000 + f.index) + "\nwait-idle 10\nframes 0.2\n" +
                 f.openRow + (*f.openRow ? "frames 0.2\n" + std::string(kBack) : "") + kLeave;
    std::string round;
    for (const Feature& f : kFeatures)
        round +=
            "tap-tag " + std::to_string(1000 + f.index) + "\nwait-idle 10\nframes 0.1\n" + kLeave;
    std::string script = "wait-idle 10\nmemory\n" + visit + "wait 1\nmemory\n";
    for (int i = 0; i < 10; ++i)
        script += round + "memory\n";
    script += "wait 1\nmemory\ncpu 10\n";
    Run run = runApp(work + "/memory", server.baseUrl(), script);
    const std::regex pss(R"(memory: Pss ([0-9]+) kB)");
    const std::regex cpu(R"(cpu: ([0-9]+) ms over)");
    auto found = matches(run.log, pss);
    auto cpuFound = matches(run.log, cpu);
    if (found.size() < 13 || cpuFound.empty()) {
        std::printf("memory: the run stopped: %s\n", lastLines(run.log).c_str());
        return;
    }
    double start = std::stod(found[0][1]) / 1024, visited = std::stod(found[1][1]) / 1024,
           after = std::stod(found.back()[1]) / 1024;
    std::printf(
        "memory (headless): Pss %.1f MB at the home screen, %.1f MB after every feature "
        "and a row of each (goal 150), %.1f MB after ten rounds: growth %.1f MB (goal 5)\n",
        start, visited, after, after - visited);
    std::printf("  after each round (MB):");
    for (std::size_t i = 2; i + 1 < found.size(); ++i)
        std::printf(" %.1f", std::stod(found[i][1]) / 1024);
    std::printf("\nidle: %s ms of CPU over 10 s\n", cpuFound[0][1].str().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parts;
    int rounds = 5;
    std::string scriptFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc)
            scriptFile = argv[++i];
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            parts.push_back(a);
    }
    if (parts.empty())
        parts = {"tap", "scroll", "memory"};
    std::string cache = bench::scratchFolder("bench-app-run-cache");
    std::string work = bench::scratchFolder("bench-app-run");
    auto served = bench::serveSampleSite(cache);
    if (!served)
        return 1;
    devserver::Server& server = *served->server;
    if (!scriptFile.empty()) {
        Run run =
            runApp(work + "/script", server.baseUrl(), platform::readFile(scriptFile).valueOr(""));
        std::printf("%s", run.log.c_str());
        parts.clear();
    }
    for (const std::string& part : parts) {
        if (part == "tap")
            tapToContent(server, work, rounds);
        else if (part == "scroll")
            scrolling(server, work);
        else if (part == "memory")
            memory(server, work);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(work);
    std::filesystem::remove_all(cache);
    return 0;
}
