// Drawing a newspaper page at the phone's width: the first sheet of a sample page (the
// devserver's newspaper PDF) opened from its bytes and drawn by PdfDocument at 320 points and
// scale 2 (640 pixels wide),
// against `pdftoppm` drawing the same sheet 640 pixels wide into a PPM file (process start
// included, as the tool is run), nine times each, alternately; medians are compared. Prints
// the time ratio (goal: at most 1.1).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SampleSiteServer.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/PdfDocument.h"
#include "platform/net/HttpRequest.h"
#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace {

constexpr int kRounds = 9;
constexpr double kWidth = 320;
constexpr double kScale = 2;

// The viewer's road: the document opened from the file's bytes, then its first sheet drawn.
double ours(const platform::Bytes& pdf) {
    double start = bench::seconds();
    auto document = platform::PdfDocument::documentWithData(pdf);
    if (!document)
        return -1;
    auto image = (*document)->renderPage(0, kWidth, kScale);
    double elapsed = bench::seconds() - start;
    return image ? elapsed : -1;
}

double pdftoppm(const std::string& pdf, const std::string& out) {
    return bench::timedToolRun({"pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-scale-to-x",
                                std::to_string(static_cast<int>(kWidth * kScale)), "-scale-to-y",
                                "-1", pdf, out});
}

}  // namespace

int main() {
    std::string folder = std::filesystem::temp_directory_path() / "bench-newspaper-page";
    std::filesystem::create_directories(folder);
    auto served = bench::serveSampleSite(folder);
    if (!served)
        return 1;
    devserver::Server& server = *served->server;
    auto request =
        platform::HttpRequest::requestWithUrl(server.baseUrl() + "/newspaper/2013-06-28/01.pdf");
    request->startSynchronous();
    server.stop();
    const platform::Bytes& body = request->responseData();
    const std::string pdf = folder + "/page.pdf";
    if (request->responseStatusCode() != 200 ||
        !platform::writeFileAtomically(pdf, std::string(body.begin(), body.end()))) {
        std::fprintf(stderr, "cannot fetch the sample page\n");
        return 1;
    }
    if (ours(body) < 0 || pdftoppm(pdf, folder + "/out") < 0)
        return 1;
    std::vector<double> drawn, tool;
    for (int round = 0; round < kRounds; ++round) {
        double d = ours(body);
        double t = pdftoppm(pdf, folder + "/out");
        if (d < 0 || t < 0)
            return 1;
        drawn.push_back(d);
        tool.push_back(t);
    }
    std::filesystem::remove_all(folder);

    double d = bench::median(drawn), t = bench::median(tool);
    std::printf("first sheet of a sample newspaper page (%zu KB), 640 px wide, median of %d\n",
                body.size() / 1024, kRounds);
    std::printf("  PdfDocument open + renderPage(320 pt, 2)  %7.1f ms\n", d * 1000);
    std::printf("  pdftoppm -scale-to-x 640 (process)        %7.1f ms\n", t * 1000);
    std::printf("ratio ours/pdftoppm %.2f (goal: at most 1.1)\n", d / t);
    return 0;
}
