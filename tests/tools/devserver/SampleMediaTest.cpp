// The sample site's media: newspaper PDFs (several pages, Range), pictures that decode, the
// four-frame GIF, the weather answer in several chunks and the HLS stream's segments.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <poppler.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/RawHttp.h"
#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/NewspaperPdf.h"

namespace {

class SampleMediaTest : public testing_support::SampleSiteFixture {
  protected:
    std::string pathOf(const std::string& address) const {
        EXPECT_EQ(address.rfind(baseUrl(), 0), 0u) << address;
        return address.substr(baseUrl().size());
    }
};

// Bytes that do not parse are recorded as a test failure and count as 0 pages, so the caller needs
// no check of its own.
int pdfPages(const std::string& bytes) {
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    GError* error = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(data, nullptr, &error);
    // The document holds its own reference to the bytes, so this one can be dropped at once,
    // whether or not the parsing worked.
    g_bytes_unref(data);
    if (!document) {
        ADD_FAILURE() << (error ? error->message : "no document");
        if (error)
            g_error_free(error);
        return 0;
    }
    int pages = poppler_document_get_n_pages(document);
    g_object_unref(document);
    return pages;
}

// Width and height of a decoded picture, or (0, 0).
std::pair<int, int> decodedSize(const std::string& bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    // Closing tells the loader that no more bytes will come, so a picture that is cut short can
    // fail here and give (0, 0). If the write fails, close is skipped.
    bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                      bytes.size(), nullptr) &&
              gdk_pixbuf_loader_close(loader, nullptr);
    std::pair<int, int> size{0, 0};
    if (GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr)
        size = {gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)};
    // The pixbuf belongs to the loader, so its size has to be read before this release.
    g_object_unref(loader);
    return size;
}

TEST_F(SampleMediaTest, NewspaperPagesAreMultiPagePdfsWithRange) {
    auto list = post("NewspaperList", "method=NewspaperList&pageNum=10&PageStart=1");
    ASSERT_EQ(list.json["datas"].size(), 10u);
    // Two rows far apart on the page are tried, so that more than the first address is known to
    // work.
    for (size_t row : {0u, 5u}) {
        std::string path = pathOf(list.json["datas"][row]["loadurl"]);
        auto file = get(path);
        ASSERT_EQ(file.status, 200) << path;
        EXPECT_EQ(file.contentType, "application/pdf");
        EXPECT_GT(file.body.size(), 150'000u);
        EXPECT_LT(file.body.size(), 2'000'000u);
        EXPECT_EQ(pdfPages(file.body), devserver::kNewspaperSheets);
        // The same bytes on every request, so a resumed download fits.
        EXPECT_EQ(get(path).body, file.body);
        // An open range runs from its offset to the end, so offset 1000 must give the file without
        // its first 1000 bytes.
        auto tail = get(path, {{"Range", "bytes=1000-"}});
        EXPECT_EQ(tail.status, 206);
        EXPECT_EQ(tail.body, file.body.substr(1000));
    }
    EXPECT_EQ(get("/newspaper/2013-01-01/01.pdf").status, 404);
}

TEST_F(SampleMediaTest, RowPicturesDecodeAtTheirSizes) {
    auto top = post("newstop", "method=newstop&x=480");
    auto news = post("newscenter", "method=newscenter&topTiltle=部门动态&x=100");
    auto albums = post("selectphotolist", "method=photo&x=100");
    auto photos = post("photonext", "method=photonext&id=2&x=480");
    auto books = post("BooksList", "method=bookslist&pageNum=10&PageStart=1");
    struct PictureCase {
        std::string address;
        int width, height;
    };
    // The rows are taken at different positions in their lists. The last three cases ask for one
    // picture at three widths, each in the ratio 4 to 3: 460 wide gives 345 high.
    const PictureCase cases[] = {
        {top.json["datas"][0]["newstopurl"], 640, 280},
        {news.json["datas"][3]["newspath"], 172, 116},
        {albums.json["datas"][1]["url"], 266, 210},
        {photos.json["datas"][0]["url"], 600, 282},
        {books.json["datas"][2]["imgurl"], 120, 154},
        {baseUrl() + "/avatar/50/9007199254800001.png", 50, 50},
        {baseUrl() + "/avatar/180/9007199254800001.png", 180, 180},
        {baseUrl() + "/tencent/pic/yx_g02/120", 120, 90},
        {baseUrl() + "/tencent/pic/yx_g02/160", 160, 120},
        {baseUrl() + "/tencent/pic/yx_g02/460", 460, 345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto picture = get(pathOf(c.address));
        // ASSERT leaves the whole test at the first picture that is not served, as an error page
        // cannot be decoded; the trace names its address.
        ASSERT_EQ(picture.status, 200);
        EXPECT_EQ(decodedSize(picture.body), std::make_pair(c.width, c.height));
    }
    // These vary one part of the working addresses at a time: an unknown name, an unknown folder,
    // a size that is not offered (60 beside 50 and 180, 200 beside 160) and a path with two dots.
    for (const char* missing :
         {"/pictures/thumb/nosuch.png", "/pictures/other/n001.png", "/avatar/60/1.png",
          "/tencent/pic/a/200", "/tencent/pic/../x/120"}) {
        EXPECT_EQ(get(missing).status, 404) << missing;
    }
}

TEST_F(SampleMediaTest, AnimatedPictureHasFourFrames) {
    auto gif = get("/pictures/animated.gif");
    ASSERT_EQ(gif.status, 200);
    EXPECT_EQ(gif.contentType, "image/gif");
    // The stream borrows the bytes without copying or freeing them, so gif.body has to outlive it.
    GInputStream* stream = g_memory_input_stream_new_from_data(
        gif.body.data(), static_cast<gssize>(gif.body.size()), nullptr);
    GError* error = nullptr;
    GdkPixbufAnimation* animation = gdk_pixbuf_animation_new_from_stream(stream, nullptr, &error);
    g_object_unref(stream);
    ASSERT_NE(animation, nullptr) << (error ? error->message : "");
    EXPECT_FALSE(gdk_pixbuf_animation_is_static_image(animation));
    // Step through one loop: 4 frames of 250 ms.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal start{0, 0};
    // The iterator takes its time from the caller, so the test moves through the frames without
    // any real waiting.
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &start);
    int frames = 1;
    GTimeVal now = start;
    // Three steps lead from the first frame to the fourth, so the count ends at 1 + 3 = 4 if each
    // step shows a new frame.
    for (int step = 0; step < 3; ++step) {
        // Delays are in milliseconds and tv_usec in microseconds. Three steps of 250 ms add up to
        // 750000, below a full second, so nothing has to be carried into tv_sec.
        now.tv_usec += gdk_pixbuf_animation_iter_get_delay_time(iter) * 1000;
        if (gdk_pixbuf_animation_iter_advance(iter, &now))
            ++frames;
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(gdk_pixbuf_animation_iter_get_delay_time(iter), 250);
    g_object_unref(iter);
    g_object_unref(animation);
}

TEST_F(SampleMediaTest, WeatherArrivesInSeveralChunks) {
    // A raw exchange keeps the chunk framing, which an ordinary HTTP client would remove before
    // the test could count the chunks.
    auto exchange = testing_support::rawExchange(
        port(), testing_support::rawGetRequest("/data/cityinfo/101990101.html"));
    auto answer = testing_support::parseRawAnswer(exchange.received);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Transfer-Encoding"), "chunked");
    // Unframe the chunks.
    std::string body;
    int chunks = 0;
    for (size_t at = 0; at < answer.body.size();) {
        size_t line = answer.body.find("\r\n", at);
        ASSERT_NE(line, std::string::npos);
        // The length line is hexadecimal: 1f means 31 bytes.
        size_t size = std::stoul(answer.body.substr(at, line - at), nullptr, 16);
        // A chunk of length zero marks the end of the body and is not counted.
        if (size == 0)
            break;
        body += answer.body.substr(line + 2, size);
        ++chunks;
        // Skips the line end after the length, the data and the line end after the data. For a
        // chunk "5", "hello" at position 0, line is 1 and the next chunk starts at 1 + 2 + 5 + 2 =
        // 10.
        at = line + 2 + size + 2;
    }
    EXPECT_GE(chunks, 3);
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object check then
    // reports along with the text.
    auto json = devserver::Json::parse(body, nullptr, false);
    ASSERT_TRUE(json.is_object()) << body;
    EXPECT_EQ(json["weatherinfo"]["city"], "云溪");
    for (const char* key : {"temp1", "temp2", "weather"})
        EXPECT_TRUE(json["weatherinfo"][key].is_string()) << key;
    EXPECT_EQ(get("/data/cityinfo/000.html").status, 404);
}

// The shell's own lookup exits with 0 when it finds the name, and its output is thrown away to
// keep the test log short.
bool hasProgram(const char* name) {
    std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST_F(SampleMediaTest, VideoPlaylistSegmentsDecode) {
    if (!hasProgram("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
    auto videos = post("Publiclist", "method=Publiclist&id=视频&pageNum=11&PageStart=1");
    // The row's dept value serves as the video's id in the player addresses below.
    std::string dept = videos.json["datas"][0]["dept"];
    std::string playlistPath = "/player/getM3U8/vid/" + dept + "/type/mp4/v.m3u8";
    auto playlist = get(playlistPath);
    ASSERT_EQ(playlist.status, 200) << playlist.body;
    EXPECT_EQ(playlist.contentType, "application/vnd.apple.mpegurl");
    ASSERT_EQ(playlist.body.rfind("#EXTM3U", 0), 0u);
    EXPECT_NE(playlist.body.find("#EXT-X-ENDLIST"), std::string::npos);
    std::vector<std::string> segments;
    std::istringstream lines(playlist.body);
    // In a playlist, lines starting with # are tags or comments; the other non-empty lines name
    // the segments.
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#')
            segments.push_back(line);
    }
    ASSERT_GE(segments.size(), 3u);
    for (const auto& segment : segments) {
        SCOPED_TRACE(segment);
        // Segment names are relative to the playlist, so they replace v.m3u8 in its path.
        auto ts = get("/player/getM3U8/vid/" + dept + "/type/mp4/" + segment);
        ASSERT_EQ(ts.status, 200);
        // An MPEG transport stream consists of packets of 188 bytes, each starting with the sync
        // byte 0x47. A remainder would mean a packet that is cut short.
        ASSERT_EQ(ts.body.size() % 188, 0u);
        for (size_t at = 0; at < ts.body.size(); at += 188)
            ASSERT_EQ(ts.body[at], 0x47) << "no sync byte at " << at;
        if (hasProgram("ffprobe")) {
            std::string file = cache_.path() + "/probe.ts";
            std::ofstream(file, std::ios::binary) << ts.body;
            // The pipeline's exit status is that of grep, so 0 means that an H.264 stream was
            // listed.
            std::string command =
                "ffprobe -v error -show_streams " + file + " 2>/dev/null | grep -q codec_name=h264";
            EXPECT_EQ(std::system(command.c_str()), 0) << "ffprobe found no H.264 stream";
        }
    }
    EXPECT_EQ(get("/player/getM3U8/vid/nosuch/type/mp4/v.m3u8").status, 404);
    // The video exists here, so the 404 is due to the file name alone.
    EXPECT_EQ(get("/player/getM3U8/vid/" + dept + "/type/mp4/secret.txt").status, 404);
}

}  // namespace
