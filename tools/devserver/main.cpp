// district-devserver: the local district server with the sample site, serving until SIGINT or
// SIGTERM.
//
//     district-devserver [--port N] [--host 127.0.0.1] [--port-file FILE]
//                        [--sample-dir DIR] [--cache-dir DIR] [--sina-instant-login on|off]
//                        [--tencent-instant-login on|off] [--tencent-api-error RET,ERRCODE]
//
// --sample-dir: the sample content (default: resources/sample of the source tree);
// --cache-dir: where the video stream is made (default: the user's cache folder);
// --sina-instant-login on, --tencent-instant-login on: that service's login page answers the
// signed-in redirect at once (for scripted runs that cannot type into the page);
// --tencent-api-error RET,ERRCODE: every Tencent API request answers that error.
// Prints "listening on http://HOST:PORT" once it accepts connections and, with --port-file,
// writes the port (a decimal number and a newline) to FILE, atomically.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Files.h"
#include "tools/devserver/BuiltinRoutes.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/SinaService.h"
#include "tools/devserver/TencentService.h"

namespace {

struct Arguments {
    devserver::ServerOptions options;
    std::string portFile;
    devserver::SampleSiteOptions site;
    bool sinaInstantLogin = false;
    bool tencentInstantLogin = false;
    std::optional<std::pair<int, int>> tencentApiError;
};

int usage(const char* message) {
    std::fprintf(stderr, "district-devserver: %s\n", message);
    std::fprintf(stderr,
                 "usage: district-devserver [--port N] [--host 127.0.0.1] [--port-file FILE]\n"
                 "                          [--sample-dir DIR] [--cache-dir DIR]\n"
                 "                          [--sina-instant-login on|off]\n"
                 "                          [--tencent-instant-login on|off]\n"
                 "                          [--tencent-api-error RET,ERRCODE]\n");
    return 2;
}

bool parsePort(std::string_view text, int& port) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > 65535) {
        return false;
    }
    port = value;
    return true;
}

// "RET,ERRCODE", two decimal numbers.
std::optional<std::pair<int, int>> parseApiError(std::string_view text) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    int ret = 0, errcode = 0;
    auto [retEnd, retError] = std::from_chars(text.data(), text.data() + comma, ret);
    auto [codeEnd, codeError] =
        std::from_chars(text.data() + comma + 1, text.data() + text.size(), errcode);
    if (retError != std::errc{} || retEnd != text.data() + comma || codeError != std::errc{} ||
        codeEnd != text.data() + text.size())
        return std::nullopt;
    return std::pair{ret, errcode};
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            usage("the local district server");
            return 0;
        }
        if (i + 1 >= argc)
            return usage("a value is missing after an option");
        std::string_view value = argv[++i];
        if (flag == "--port") {
            if (!parsePort(value, arguments.options.port))
                return usage("--port needs 0 to 65535");
        } else if (flag == "--host") {
            arguments.options.host = std::string(value);
        } else if (flag == "--port-file") {
            arguments.portFile = std::string(value);
        } else if (flag == "--sample-dir") {
            arguments.site.dataDir = std::string(value);
        } else if (flag == "--cache-dir") {
            arguments.site.cacheDir = std::string(value);
        } else if (flag == "--sina-instant-login") {
            if (value != "on" && value != "off")
                return usage("--sina-instant-login needs on or off");
            arguments.sinaInstantLogin = value == "on";
        } else if (flag == "--tencent-instant-login") {
            if (value != "on" && value != "off")
                return usage("--tencent-instant-login needs on or off");
            arguments.tencentInstantLogin = value == "on";
        } else if (flag == "--tencent-api-error") {
            arguments.tencentApiError = parseApiError(value);
            if (!arguments.tencentApiError)
                return usage("--tencent-api-error needs RET,ERRCODE");
        } else {
            return usage("unknown option");
        }
    }

    // The signals are taken by sigwait below, never by whichever thread happens to run.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (arguments.site.dataDir.empty())
        arguments.site.dataDir = platform::AppFolders::findResourcesDirectory() + "/sample";
    auto site = devserver::SampleSite::load(arguments.site);
    if (!site) {
        std::fprintf(stderr, "district-devserver: %s\n", site.error().c_str());
        return 1;
    }

    (*site)->sina().setInstantLogin(arguments.sinaInstantLogin);
    (*site)->tencent().setInstantLogin(arguments.tencentInstantLogin);
    (*site)->tencent().setApiError(arguments.tencentApiError);

    devserver::Server server(arguments.options);
    devserver::registerBuiltinRoutes(server);
    devserver::registerSampleSite(server, *site);
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "district-devserver: %s\n", started.error().c_str());
        return 1;
    }
    if (!arguments.portFile.empty()) {
        auto written =
            platform::writeFileAtomically(arguments.portFile, std::to_string(server.port()) + "\n");
        if (!written) {
            std::fprintf(stderr, "district-devserver: %s\n", written.error().c_str());
            return 1;
        }
    }
    std::printf("listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
