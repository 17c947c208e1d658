// The whole app as a user drives it against the sample site on loopback: the `district`
// program of the build folder (DISTRICT_BUILD_DIR, default build/bench) runs scripts
// (platform/host/ScriptRunner.h) that tap the home grid and report what they saw; headless,
// except the memory figures, which are the GTK window's with the WebKit engine (on the display
// of DISPLAY, else on a virtual one of xvfb-run).
//
//   tap      tap to content: for each home-grid feature (and a Sina and a Tencent account of
//            the microblog directory, signed in by a run before), from the tap on its button
//            (the finger's lift) to the end of the first frame that shows a text of its first
//            rows (or its page's title), less the server's own time for the answers that
//            overlap that span; median of the rounds
//   scroll   a fling through each list screen: the slowest and the median frame (work due,
//            lay-out and drawing at scale 2) over the two seconds after the finger lifts, as a
//            share of a 60 Hz frame; and the same of the frames drawn while the finger moved
//   memory   in the window: proportional set size and private memory after visiting every
//            feature and one row of each, the growth after ten more rounds of opening and
//            leaving every feature, and the CPU time of ten idle seconds (right after, and 20 s
//            later)
//   memory-headless   the same headless
//
//     bench_bench_app_run [tap|scroll|memory|memory-headless ...] [--rounds N]
//                                          (tap, scroll and memory by default)
//     bench_bench_app_run --script FILE [--window]   runs one script the same way, headless or
//                                          in the window, and prints its log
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
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SampleSiteServer.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/HeadlessAppRun.h"
#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/SinaService.h"
#include "tools/devserver/TencentService.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
// A pushed screen's back button (55 x 40 at the left of its title bar), then a feature's menu
// button and the menu's home header, back to the home grid.
constexpr const char* kBack = "tap 27 40\nwait-idle 5\n";
constexpr const char* kLeave = "tap 32 42\nwait-idle 5\nframes 0.05\ntap 60 45\nwait-idle 5\n";

// A microblog directory's first Sina and Tencent accounts' buttons (the government directory's
// first two rows, the companies' second a Tencent one).
constexpr const char* kSinaAccount = "tap-tag 100";
constexpr const char* kTencentAccount = "tap-tag 101";
// Waits for a timeline (signed in at once by the stand-in): its posts, then their avatars and
// pictures.
constexpr const char* kTimelineLoads = "\nwait-idle 10\nwait 3\nwait-idle 10\n";
// The government microblog directory from the home grid.
constexpr const char* kDirectory = "tap-tag 1003\nwait-idle 10\nwait 1\n";

struct Feature {
    int index;  // in the home grid; its button has the tag 1000 + index
    const char* name;
    const char* content;  // a text of its first rows, or its page's title
    std::string openRow;  // script lines that open one detail page from its first screen
};

// The nine features of the home grid, with a text their first screen shows from the sample site
// and a detail: a news article, an album's photos, a service guide, a Sina account's timeline,
// (the forum page is the feature itself), a company's Tencent timeline, the vacancies, a
// newspaper page (downloaded, then opened) and a book.
const Feature kFeatures[] = {
    {0, "news centre", "云溪高新区上半年实现工业总产值", "tap 160 300\nwait-idle 10\n"},
    {1, "district impression", "张", "tap 82 160\nwait-idle 10\n"},
    {2, "service hall", "企业设立登记办事指南", "tap-text 企业设立登记办事指南\nwait-idle 10\n"},
    {3, "policy microblogs", "云溪高新区发布", std::string(kSinaAccount) + kTimelineLoads},
    {4, "net spokesperson", "网络发言人论坛", ""},
    {5, "company microblogs", "云芯微电子", std::string(kTencentAccount) + kTimelineLoads},
    {6, "talent service", "企业招聘", "tap-text 企业招聘\nwait-idle 10\n"},
    {7, "newspaper", "第01版2013-06-28",
     "tap-tag 5000\nwait-idle 10\nwait 2\nwait-idle 10\ntap-tag 5000\nwait-idle 10\n"},
    {8, "reading", "数学之美", "tap-text 数学之美\nwait-idle 10\n"},
};

struct TapRow {
    std::string name;
    std::string open;     // script lines from the home screen to the screen of the button
    std::string tap;      // the tap that is timed
    std::string content;  // a text of the first rows, or the page's title
    std::string signIn;   // a run before the rounds, in the same folders; "" for none
};

std::vector<TapRow> tapRows() {
    std::vector<TapRow> rows;
    for (const Feature& f : kFeatures)
        rows.push_back({f.name, "", "tap-tag " + std::to_string(1000 + f.index), f.content, ""});
    // Every post's text begins with its story's title in 【】 (a repost's with "转发").
    for (auto [name, account] :
         {std::pair{"Sina account", kSinaAccount}, std::pair{"Tencent account", kTencentAccount}}) {
        std::string open = std::string("wait-idle 10\n") + kDirectory;
        rows.push_back({name, open, account, "【", open + account + kTimelineLoads});
    }
    return rows;
}

struct ListScreen {
    const char* name;
    std::string open;  // script lines from the home screen to the list
};

const ListScreen kLists[] = {
    {"news", "tap-tag 1000\nwait-idle 10\n"},
    {"service hall", "tap-tag 1002\nwait-idle 10\n"},
    {"albums", "tap-tag 1001\nwait-idle 10\n"},
    {"photos", "tap-tag 1001\nwait-idle 10\nframes 0.1\ntap 82 160\nwait-idle 10\n"},
    {"newspaper", "tap-tag 1007\nwait-idle 10\n"},
    {"vacancies", "tap-tag 1006\nwait-idle 10\ntap-text 企业招聘\nwait-idle 10\n"},
    {"books", "tap-tag 1008\nwait-idle 10\n"},
    {"Sina timeline", std::string(kDirectory) + kSinaAccount + kTimelineLoads},
    {"Tencent timeline", std::string(kDirectory) + kTencentAccount + kTimelineLoads},
};

struct Run {
    int status = -1;
    std::string log;
};

enum class Where { Headless, Window };
enum class Folders { Fresh, Kept };

// In the window on the display of DISPLAY, else on a virtual one.
std::string windowPrefix() {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        return "";
    return "xvfb-run -a -s '-screen 0 1280x1024x24' ";
}

Run runApp(const std::string& folder, const std::string& base, const std::string& script,
           Where where = Where::Headless, Folders folders = Folders::Fresh) {
    if (folders == Folders::Fresh)
        std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The log of this run only (the program adds to the file).
    std::filesystem::remove(folder + "/log.txt");
    const std::string settings = folder + "/settings.json";
    (void)platform::writeFileAtomically(
        settings,
        platform::writeJson(platform::Value(testing_support::headlessSettings(base))).value_or(""));
    std::filesystem::permissions(
        settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    (void)platform::writeFileAtomically(folder + "/script.txt", script);
    const std::string command = (where == Where::Window ? windowPrefix() : "") +
                                testing_support::districtBuildFolder() + "/district" +
                                (where == Where::Headless ? " --headless" : "") +
                                " --screen 320x568 --settings " + settings + " --data-dir " +
                                folder + "/data --config-dir " + folder + "/config --script " +
                                folder + "/script.txt --log " + folder + "/log.txt 2>/dev/null";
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
    const std::string folder = work + "/tap";
    for (const TapRow& row : tapRows()) {
        std::vector<double> net, server_ms;
        std::string failure;
        std::filesystem::remove_all(folder);
        if (!row.signIn.empty()) {
            Run signedIn =
                runApp(folder, server.baseUrl(), row.signIn, Where::Headless, Folders::Kept);
            if (signedIn.status != 0)
                failure = "sign-in: " + lastLines(signedIn.log);
        }
        for (int round = 0; round < rounds && failure.empty(); ++round) {
            server.log().clear();
            std::string script = (row.open.empty() ? "wait-idle 10\n" : row.open) + row.tap +
                                 "\nframe-shows " + row.content + "\n";
            Run run = runApp(folder, server.baseUrl(), script, Where::Headless, Folders::Kept);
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
            std::printf("  %-20s no frame: %s\n", row.name.c_str(), failure.c_str());
            continue;
        }
        std::printf("  %-20s %8.1f %8.1f %8.1f\n", row.name.c_str(), bench::median(net),
                    *std::max_element(net.begin(), net.end()), bench::median(server_ms));
    }
}

void scrolling(devserver::Server& server, const std::string& work) {
    std::printf(
        "scrolling: a fling, then 2 s of frames (share of a 60 Hz frame; goals 0.25 "
        "slowest, 0.1 median)\n");
    std::printf("  %-17s %7s %8s %8s %10s   %s\n", "list", "frames", "slowest", "median", "(ms)",
                "while the finger moves: frames, slowest, median");
    const std::regex frames(R"(frames: ([0-9]+), slowest ([0-9.]+) ms, median ([0-9.]+) ms)");
    const std::regex moving(R"(motion: ([0-9]+), slowest ([0-9.]+) ms, median ([0-9.]+) ms)");
    for (const ListScreen& list : kLists) {
        std::string script = list.open + "frames 0.5\ndrag 160 520 160 120 0.08\nframes 2\n";
        Run run = runApp(work + "/scroll", server.baseUrl(), script);
        auto found = matches(run.log, frames);
        if (found.size() < 2) {
            std::printf("  %-17s no frames: %s\n", list.name, lastLines(run.log).c_str());
            continue;
        }
        const auto& m = found.back();
        double slowest = std::stod(m[2]), median = std::stod(m[3]);
        std::printf("  %-17s %7s %8.2f %8.2f %5.1f/%.1f", list.name, m[1].str().c_str(),
                    slowest / kFrameMs, median / kFrameMs, slowest, median);
        auto motion = matches(run.log, moving);
        if (!motion.empty()) {
            const auto& d = motion.back();
            std::printf("   %6s %8.2f %8.2f", d[1].str().c_str(), std::stod(d[2]) / kFrameMs,
                        std::stod(d[3]) / kFrameMs);
        }
        std::printf("\n");
    }
}

// The slope of the least-squares line through the figures, times ten rounds: a leak climbs
// steadily, while what the allocator and the caches give back makes single pairs jump.
double trendOverRounds(const std::vector<double>& figures) {
    const double n = static_cast<double>(figures.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const double x = static_cast<double>(i);
        sx += x;
        sy += figures[i];
        sxx += x * x;
        sxy += x * figures[i];
    }
    const double spread = n * sxx - sx * sx;
    return spread > 0 ? (n * sxy - sx * sy) / spread * 10 : 0;
}

void memory(devserver::Server& server, const std::string& work, Where where) {
    std::string visit;
    for (const Feature& f : kFeatures)
        visit += "tap-tag " + std::to_string(1000 + f.index) + "\nwait-idle 10\nframes 0.2\n" +
                 f.openRow + (f.openRow.empty() ? "" : "frames 0.2\n" + std::string(kBack)) +
                 kLeave;
    std::string round;
    for (const Feature& f : kFeatures)
        round +=
            "tap-tag " + std::to_string(1000 + f.index) + "\nwait-idle 10\nframes 0.1\n" + kLeave;
    std::string script = "wait-idle 10\nmemory\n" + visit + "wait 1\nmemory\n";
    for (int i = 0; i < 10; ++i)
        script += round + "memory\n";
    // Idle right after the last round, and again once the web engine has settled after its
    // last page (it tears the page down over the first seconds).
    script += "wait 1\nmemory\ncpu 10\nwait 20\ncpu 10\n";
    Run run = runApp(work + "/memory", server.baseUrl(), script, where);
    const std::regex sizes(R"(memory: Pss ([0-9]+) kB, private ([0-9]+) kB, dirty ([0-9]+) kB)");
    const std::regex cpu(R"(cpu: ([0-9]+) ms over [0-9.]+ s \(main thread ([0-9]+) ms\))");
    auto found = matches(run.log, sizes);
    auto cpuFound = matches(run.log, cpu);
    const char* place = where == Where::Window ? "window" : "headless";
    if (found.size() < 13 || cpuFound.empty()) {
        std::printf("memory (%s): the run stopped: %s\n", place, lastLines(run.log).c_str());
        return;
    }
    const char* const kinds[] = {"", "Pss", "private", "private dirty"};
    for (int field : {1, 2, 3}) {
        auto mb = [&](std::size_t i) { return std::stod(found[i][field]) / 1024; };
        double visited = mb(1), after = mb(found.size() - 1);
        std::printf(
            "memory (%s), %s: %.1f MB at the home screen, %.1f MB after every feature and a row "
            "of each (goal 150), %.1f MB after ten rounds: growth %.1f MB (goal 5)\n",
            place, kinds[field], mb(0), visited, after, after - visited);
        std::vector<double> rounds;
        std::printf("  after each round (MB):");
        for (std::size_t i = 2; i + 1 < found.size(); ++i) {
            rounds.push_back(mb(i));
            std::printf(" %.1f", rounds.back());
        }
        std::printf("; trend %.1f MB over ten rounds\n", trendOverRounds(rounds));
    }
    std::printf("idle (%s): %s ms of CPU over 10 s, %s ms of it the main thread's", place,
                cpuFound[0][1].str().c_str(), cpuFound[0][2].str().c_str());
    if (cpuFound.size() > 1) {
        std::printf("; 20 s later %s ms (main thread %s ms)", cpuFound[1][1].str().c_str(),
                    cpuFound[1][2].str().c_str());
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parts;
    int rounds = 5;
    std::string scriptFile;
    Where scriptWhere = Where::Headless;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc)
            scriptFile = argv[++i];
        else if (a == "--window")
            scriptWhere = Where::Window;
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            parts.push_back(a);
    }
    if (parts.empty())
        parts = {"tap", "scroll", "memory"};
    // The optimised build by default (the tests' runs default to the development one).
    setenv("DISTRICT_BUILD_DIR", "build/bench", 0);
    if (const std::string program = testing_support::districtBuildFolder() + "/district";
        !std::filesystem::exists(program)) {
        std::fprintf(stderr, "bench_app_run: %s is not built\n", program.c_str());
        return 1;
    }
    std::string cache = bench::scratchFolder("bench-app-run-cache");
    std::string work = bench::scratchFolder("bench-app-run");
    auto served = bench::serveSampleSite(cache);
    if (!served)
        return 1;
    devserver::Server& server = *served->server;
    // The microblog accounts sign in without a login page.
    served->site->sina().setInstantLogin(true);
    served->site->tencent().setInstantLogin(true);
    if (!scriptFile.empty()) {
        Run run = runApp(work + "/script", server.baseUrl(),
                         platform::readFile(scriptFile).valueOr(""), scriptWhere);
        std::printf("%s", run.log.c_str());
        parts.clear();
    }
    for (const std::string& part : parts) {
        if (part == "tap")
            tapToContent(server, work, rounds);
        else if (part == "scroll")
            scrolling(server, work);
        else if (part == "memory")
            memory(server, work, Where::Window);
        else if (part == "memory-headless")
            memory(server, work, Where::Headless);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(work);
    std::filesystem::remove_all(cache);
    return 0;
}
