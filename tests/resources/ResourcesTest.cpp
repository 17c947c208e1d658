// The bundle resources: every image the app names exists at 1x and 2x and decodes, at the size
// its screen gives it; the property lists read and carry the keys their readers ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

// The path is used without a trailing slash; callers add their own.
std::string resources() {
    return AppFolders::findResourcesDirectory();
}

// Reads one name per line, skipping empty lines and keeping order and repeats so that a repeated
// name can be noticed. A missing file gives an empty list and no error, and loops over it then
// check nothing; ManifestListsEachNameOnce is the test that catches this.
std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::ifstream in(resources() + "/images.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

// The files a name resolves to, as the image lookup reads names: no extension means ".png";
// a name ending in "@2x" is itself the 2x file of the plain name.
struct ImageFiles {
    std::string oneX, twoX;
};

ImageFiles filesFor(std::string name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        name += ".png";
        // Points at the dot of the ".png" just added: "first.png" has 9 characters, so the dot is
        // at 5.
        dot = name.size() - 4;
    }
    std::string stem = name.substr(0, dot), extension = name.substr(dot);
    // The length check leaves at least one character in front of the suffix, so a bare "@2x.png"
    // is treated as a plain name.
    if (stem.size() > 3 && stem.ends_with("@2x")) {
        return {stem.substr(0, stem.size() - 3) + extension, name};
    }
    return {name, stem + "@2x" + extension};
}

// Opens exactly the file named, without choosing a scale. Callers test the result for null before
// using it.
ImagePtr decode(const std::string& file) {
    return Image::imageWithContentsOfFile(resources() + "/" + file);
}

}  // namespace

TEST(BundleImages, ManifestListsEachNameOnce) {
    std::vector<std::string> names = manifest();
    ASSERT_FALSE(names.empty()) << "no images.txt in " << resources();
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    // A sample of the forms a name can take: PNG, JPEG, no extension, an explicit 2x name and a
    // name outside ASCII.
    for (const char* expected : {"titlebar.png", "homebg.png", "background.jpg", "first",
                                 "bt_01@2x.png", "回复显示框.png"}) {
        EXPECT_TRUE(unique.count(expected)) << expected;
    }
}

TEST(BundleImages, EveryNameHasOneAndTwoTimesFilesThatDecode) {
    for (const std::string& name : manifest()) {
        SCOPED_TRACE(name);
        ImageFiles files = filesFor(name);
        ImagePtr oneX = decode(files.oneX), twoX = decode(files.twoX);
        ASSERT_TRUE(oneX) << files.oneX;
        ASSERT_TRUE(twoX) << files.twoX;
        // With twice the pixels at scale 2, both files have the same size in points: 320 x 44 at
        // 1x needs 640 x 88 pixels at 2x.
        EXPECT_EQ(twoX->scale(), 2);
        EXPECT_EQ(twoX->pixelWidth(), 2 * oneX->pixelWidth());
        EXPECT_EQ(twoX->pixelHeight(), 2 * oneX->pixelHeight());
        // The lookup by name has to pick the 2x file, even where the name is that of the 1x file,
        // and still report the 1x size in points.
        ImagePtr named = Image::imageNamed(name);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->scale(), 2);
        EXPECT_EQ(named->size(), oneX->size());
    }
}

// The opposite direction of the test above: a picture in the folder that no listed name resolves
// to fails.
TEST(BundleImages, NoImageFileOutsideTheManifest) {
    std::set<std::string> expected;
    for (const std::string& name : manifest()) {
        ImageFiles files = filesFor(name);
        expected.insert(files.oneX);
        expected.insert(files.twoX);
    }
    // Looks at the top folder only, so pictures inside the skin folders are not checked.
    // Extensions are compared exactly, so ".PNG" would be passed over.
    for (const auto& entry : std::filesystem::directory_iterator(resources())) {
        std::string file = entry.path().filename().string();
        std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg") {
            EXPECT_TRUE(expected.count(file)) << file << " is not named by images.txt";
        }
    }
}

// Sizes in points where the screens give the image a frame or a stretch; 0 = not fixed.
// Caps are the stretchable-image caps the screens use: the image must be wider than the left
// cap and taller than the top cap plus the one stretched column or row.
struct ExpectedSize {
    const char* name;
    double width, height;
    int leftCap = 0, topCap = 0;
};

TEST(BundleImages, FramedImagesHaveTheirScreenSizes) {
    const ExpectedSize table[] = {
        {"titlebar.png", 320, 44, 0, 36},  // cap insets (0, 0, 8, 0)
        {"btitlebar.png", 320, 44},
        {"returnback_btn.png", 55, 40},
        {"nhomeback_btn.png", 55, 40},
        {"search_btn.png", 55, 40},
        {"bt_01.png", 55, 40},
        {"homebg.png", 320, 460},
        {"bt_logo.png", 160, 35},
        {"Weather-Icon.png", 24, 17},
        {"left_nav_title_bg.png", 190, 45},
        {"greybg.png", 320, 460},
        {"di.png", 320, 50},
        {"acquiescent_banner.png", 320, 140},
        {"whiteground2.png", 300, 30},
        {"frame1.png", 160, 35},
        {"frame2.png", 220, 35},
        {"input_btn.png", 290, 35},
        {"pulldown_btnnn.png", 40, 35},
        {"pulldown_btnnn_click.png", 40, 35},
        {"searchbtn.png", 160, 50},
        {"submit_btn.png", 160, 50},
        {"addMore.png", 280, 35},
        {"question_checkbox.png", 28, 28},
        {"question_checkbox_click.png", 28, 28},
        {"photo_pic.png", 140, 0},
        {"chulizhong.png", 55, 14},
        {"xian.png", 80, 1},
        {"right.png", 9, 15},
        {"blueArrow.png", 30, 55},
        {"blueArrow2.png", 30, 55},
        {"bt_sina_blog_n.png", 82, 50},
        {"bt_tencent_blog_n.png", 82, 50},
        {"statusbar_background.png", 0, 20, 2, 0},
        {"input_window.png", 320, 0, 0, 20},
        {"回复显示框.png", 302, 0, 130, 7},
        {"table_header_bg.png", 0, 0, 10, 10},
    };
    for (const ExpectedSize& e : table) {
        SCOPED_TRACE(e.name);
        // Measures the 1x file.
        ImagePtr image = decode(filesFor(e.name).oneX);
        ASSERT_TRUE(image);
        Size size = image->size();
        // Zero means that the screens do not fix this side; the cap checks below still apply to
        // it.
        if (e.width > 0) {
            EXPECT_EQ(size.width, e.width);
        }
        if (e.height > 0) {
            EXPECT_EQ(size.height, e.height);
        }
        // Strictly greater, so at least one column and one row remain to stretch. An entry without
        // caps has 0 here and only needs a size that is not empty; table_header_bg.png fixes no
        // side but must exceed 10 both ways.
        EXPECT_GT(size.width, e.leftCap);
        EXPECT_GT(size.height, e.topCap);
    }
}

TEST(BundleImages, HomeGridTilesAndTheirPressedFormsAreEightyPointsSquare) {
    // Each stem stands for two files, the plain tile and the one ending in "_click".
    const char* stems[] = {"newscenter",         "newarea_impression", "servicehall",
                           "Government_blog",    "netSpeaker",         "companyInformation",
                           "Personnel_services", "Hightech_newspaper", "reading",
                           "wardenmail",         "solicit_opinion",    "questionnaire_survey"};
    for (const char* stem : stems) {
        for (std::string name : {std::string(stem) + ".png", std::string(stem) + "_click.png"}) {
            SCOPED_TRACE(name);
            ImagePtr image = decode(name);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->size(), (Size{80, 80}));
        }
        // The pressed tile must look different from the normal one.
        ImagePtr normal = decode(std::string(stem) + ".png");
        ImagePtr pressed = decode(std::string(stem) + "_click.png");
        // An ASSERT, because both pointers are used on the next line.
        ASSERT_TRUE(normal && pressed);
        // One pixel stands for the whole tile: halfway across and a quarter of the way down. A
        // pressed form that differs only elsewhere would fail, so new artwork has to change this
        // point.
        EXPECT_NE(normal->pixelAt(40, 20), pressed->pixelAt(40, 20)) << stem;
    }
}

TEST(BundleImages, JpegBackgroundIsOpaque) {
    ImagePtr image = decode("background.jpg");
    ASSERT_TRUE(image);
    // Alpha is the top byte of a pixel, so the shift by 24 leaves just that. Two opposite corners
    // are sampled, the last one at width - 1 and height - 1.
    EXPECT_EQ(image->pixelAt(0, 0) >> 24, 0xffu);
    EXPECT_EQ(image->pixelAt(image->pixelWidth() - 1, image->pixelHeight() - 1) >> 24, 0xffu);
}

namespace {

Value readList(const std::string& name) {
    Result<Value> read = PropertyList::readFile(resources() + "/" + name);
    // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
    // After a failed read the caller gets an empty value, and its own isDictionary() assertion
    // then stops the test.
    EXPECT_TRUE(read) << name << ": " << read.error();
    return read ? read.value() : Value();
}

}  // namespace

TEST(BundlePropertyLists, SkinsNameFoldersThatHoldAColourTable) {
    Value settings = readList("constantSetting.plist");
    ASSERT_TRUE(settings.isDictionary());
    // Refers into `settings`, which has to stay alive while the skins are read.
    const Value& skins = settings["Skins"];
    ASSERT_TRUE(skins.isList());
    // Without this an empty list would pass, as the loop would have nothing to check.
    ASSERT_GT(skins.count(), 0u);
    for (const Value& skin : skins.list()) {
        ASSERT_TRUE(skin.isText());
        // A skin's text is used as a folder path under the resources, such as one holding its own
        // ColorSetting.plist.
        EXPECT_TRUE(std::filesystem::is_regular_file(resources() + "/" + skin.text() +
                                                     "/ColorSetting.plist"))
            << skin.text();
    }
}

TEST(BundlePropertyLists, ColourTablesHoldNumbersTheColourLookupReads) {
    // The lookup takes the integer value of an entry as 0xRRGGBB, so an entry must be a number:
    // a text such as "0x1f5aa0" would read as 0, black.
    for (const char* table :
         {"blue.bundle/ColorSetting.plist", "pelmora.bundle/ColorSetting.plist"}) {
        SCOPED_TRACE(table);
        Value colours = readList(table);
        ASSERT_TRUE(colours.isDictionary());
        // Checked before the loop, so a table without this key stops here instead of being read as
        // a colour below.
        ASSERT_TRUE(colours.dictionary().contains("tint_color"));
        for (const auto& [key, value] : colours.dictionary()) {
            EXPECT_TRUE(value.isInteger()) << key;
            // The range 0 to 0xffffff is what fits the three colour bytes; a larger number would
            // set bits above red.
            EXPECT_GE(value.longLongValue(), 0) << key;
            EXPECT_LE(value.longLongValue(), 0xffffff) << key;
        }
        // Zero would be black, which is also what an unreadable entry gives, so the tint must be
        // something else.
        EXPECT_NE(colours["tint_color"].intValue(), 0);
    }
}

TEST(BundlePropertyLists, InformationListGivesNameAndVersion) {
    Value info = readList("Info.plist");
    ASSERT_TRUE(info.isDictionary());
    ASSERT_TRUE(info["CFBundleDisplayName"].isText());
    EXPECT_EQ(info["CFBundleDisplayName"].text(), "高新区");
    // The version has to be stored as text: a numeric 1.0 in the list would fail here.
    ASSERT_TRUE(info["CFBundleVersion"].isText());
    EXPECT_EQ(info["CFBundleVersion"].text(), "1.0");
}
