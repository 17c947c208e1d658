// The newspaper page viewer: a downloaded sample page shown by the PDF page view at the width
// of the screen under its 20-point title; a file that is no PDF shows an empty page and says
// so on the console.

#include "features/newspaper/QKnewspaperDetailViewController.h"

#include "platform/foundation/Files.h"
#include "platform/media/PdfView.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using features::QKnewspaperDetailViewController;

class NewspaperViewerTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        root = std::make_shared<ViewController>();
        showRoot(root);
    }
    // The title is the same for each viewer and only the path varies. The settle lets navigation
    // finish, so callers can check frames and subviews straight away.
    std::shared_ptr<QKnewspaperDetailViewController> push(const std::string& path) {
        auto viewer =
            std::make_shared<QKnewspaperDetailViewController>(path, "高新区报 第286期 要闻");
        nav->pushViewController(viewer, true);
        settle();
        return viewer;
    }
    // Each call writes to the same path, so a second call replaces the first file. The write is
    // checked with EXPECT_TRUE because GoogleTest's ASSERT_ macros cannot be used in a function
    // that returns a value.
    std::string file(const std::string& contents) {
        std::string path = joinPath(AppFolders::current().documentsDirectory(), "page-Text.PDF");
        EXPECT_TRUE(writeFileAtomically(path, contents));
        return path;
    }
    std::shared_ptr<ViewController> root;
};

TEST_F(NewspaperViewerTest, ShowsTheSheetsOfThePageFittedToTheWidth) {
    auto request = HttpRequest::requestWithUrl(server->baseUrl() + "/newspaper/2013-06-28/01.pdf");
    request->startSynchronous();
    // Stops here on any other status, so that an error page's body is not written out and judged
    // as a PDF.
    ASSERT_EQ(request->responseStatusCode(), 200);
    const Bytes& pdf = request->responseData();
    // The string is built from the iterator pair, which keeps zero bytes inside the PDF. Building
    // it from a character pointer would cut it at the first one.
    auto viewer = push(file(std::string(pdf.begin(), pdf.end())));
    // An assertion, because the lines below dereference the page view, and the viewer has none
    // when the file cannot be shown.
    ASSERT_TRUE(viewer->pageView());
    EXPECT_EQ(viewer->pageView()->superview(), viewer->view());
    EXPECT_EQ(viewer->pageView()->frame(),
              Rect(0, 0, 320, Screen::main().applicationFrame().height() - 44));
    EXPECT_EQ(viewer->pageView()->pageCount(), 3);
    // Layout is forced before the page frame and the rendered state are read, so the checks do not
    // depend on a layout pass having happened by itself.
    viewer->pageView()->layoutIfNeeded();
    EXPECT_NEAR(viewer->pageView()->pageFrame(0).width(), 320, 1);
    EXPECT_TRUE(viewer->pageView()->isPageRendered(0));
    EXPECT_EQ(viewer->titleLabel()->text(), "高新区报 第286期 要闻");
    EXPECT_EQ(viewer->titleLabel()->font().pointSize(), 20);
    EXPECT_EQ(viewer->titleLabel()->frame().size, Size(100, 40));
}

TEST_F(NewspaperViewerTest, AFileThatIsNoPdfShowsAnEmptyPage) {
    // The recorder has to exist before the viewers are pushed, since it is asked afterwards for
    // what they wrote while opening.
    testing_support::ConsoleRecorder console;
    // Two different failures: a file that exists but holds HTML, and a path at which this test
    // writes nothing. Both strings are built before the loop starts, so the first file is in place
    // when its viewer opens.
    for (const std::string& path :
         {file("<html>not a page</html>"),
          joinPath(AppFolders::current().documentsDirectory(), "missing.PDF")}) {
        auto viewer = push(path);
        EXPECT_EQ(viewer->pageView(), nullptr);
        EXPECT_TRUE(viewer->view()->subviews().empty());
        nav->popViewControllerAnimated(false);
        settle();
    }
    // The two messages are looked for after the loop, so the test asks that both appear and does
    // not tie either one to its path.
    EXPECT_TRUE(console.contains("不是可读的PDF"));
    EXPECT_TRUE(console.contains("读取报纸文件失败"));
}

}  // namespace
