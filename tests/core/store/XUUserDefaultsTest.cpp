// The defaults and skin store over a resources folder of its own and in-memory user defaults:
// which skin is chosen, where the colours come from, the colour keys, skin names that are not
// one folder name, the bundle's name and version.

#include "core/store/XUUserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/foundation/PropertyList.h"
#include "tests/support/TemporaryFolder.h"

using core::XUUserDefaults;
using platform::Color;
using platform::Dictionary;
using platform::List;
using platform::Value;

namespace {

class XUUserDefaultsTest : public ::testing::Test {
  protected:
    void write(const std::string& name, Dictionary contents) {
        std::string path = folder_.path() + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(platform::PropertyList::writeFile(Value(std::move(contents)), path).ok());
    }
    void colours(const std::string& skin, std::int64_t tint) {
        write(skin + "/ColorSetting.plist",
              Dictionary{{"tint_color", Value(tint)}, {"line_0x112233", Value(0x445566)}});
    }
    void skins(List names) { write("constantSetting.plist", Dictionary{{"Skins", names}}); }
    std::unique_ptr<XUUserDefaults> store() {
        return std::make_unique<XUUserDefaults>(defaults_, folder_.path());
    }

    testing_support::TemporaryFolder folder_;
    std::shared_ptr<platform::UserDefaults> defaults_ = platform::UserDefaults::inMemory();
};

TEST_F(XUUserDefaultsTest, WithoutAChoiceOrSkinsListTheDefaultSkinColours) {
    colours("pelmora.bundle", 0x3b5b7e);
    auto skinStore = store();
    EXPECT_EQ(skinStore->skinBundle(), std::nullopt);
    EXPECT_EQ(skinStore->tintColor(), Color::fromRgb24(0x3b5b7e));
    EXPECT_TRUE(skinStore->constantSetting().empty());

    // An empty "Skins" list chooses nothing either.
    skins(List{});
    EXPECT_EQ(store()->skinBundle(), std::nullopt);
}

TEST_F(XUUserDefaultsTest, TheFirstListedSkinThenTheStoredOneGiveTheColours) {
    colours("pelmora.bundle", 0x000001);
    colours("blue.bundle", 0x0000ff);
    colours("red.bundle", 0xff0000);
    skins(List{Value("blue.bundle"), Value("red.bundle")});
    EXPECT_EQ(store()->skinBundle(), "blue.bundle");
    EXPECT_EQ(store()->tintColor(), Color::fromRgb24(0x0000ff));

    defaults_->setString("red.bundle", "skinBundle");
    EXPECT_EQ(store()->skinBundle(), "red.bundle");
    EXPECT_EQ(store()->tintColor(), Color::fromRgb24(0xff0000));

    // A chosen skin without a colour table: the default skin's table.
    defaults_->setString("green.bundle", "skinBundle");
    EXPECT_EQ(store()->tintColor(), Color::fromRgb24(0x000001));
}

TEST_F(XUUserDefaultsTest, SettingASkinStoresItAndSwitchesTheColoursAtOnce) {
    colours("pelmora.bundle", 0x000001);
    colours("red.bundle", 0xff0000);
    auto skinStore = store();
    ASSERT_TRUE(skinStore->setSkinBundle("red.bundle"));
    EXPECT_EQ(defaults_->stringForKey("skinBundle"), "red.bundle");
    EXPECT_EQ(skinStore->tintColor(), Color::fromRgb24(0xff0000));
    // A skin without a colour table leaves no colours: black.
    ASSERT_TRUE(skinStore->setSkinBundle("green.bundle"));
    EXPECT_TRUE(skinStore->skinColors().empty());
    EXPECT_EQ(skinStore->tintColor(), Color::black());
}

TEST_F(XUUserDefaultsTest, ColourKeys) {
    write("pelmora.bundle/ColorSetting.plist", Dictionary{{"tint_color", Value(0x3b5b7e)},
                                                          {"line_0x112233", Value(0x445566)},
                                                          {"title", Value("16711680")}});
    auto skinStore = store();
    const struct {
        const char* key;
        Color colour;
    } cases[] = {
        {"tint_color", Color::fromRgb24(0x3b5b7e)},
        {"title", Color::fromRgb24(0xff0000)},            // a numeric text
        {"line_0x112233", Color::fromRgb24(0x445566)},    // the table wins over the key
        {"border_0x4a667b", Color::fromRgb24(0x4a667b)},  // not in the table: the key's digits
        {"a_b_0xFF8800", Color::fromRgb24(0xff8800)},     // after the "_" before "0x"
        {"border_0xzz", Color::black()},                  // no hexadecimal colour
        {"missing", Color::black()},                      // neither
        {"0x123456", Color::black()},                     // "0x" without the "_"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(skinStore->getColorByColorKey(c.key), c.colour);
    }
}

TEST_F(XUUserDefaultsTest, ASkinNameIsOneFolderName) {
    colours("pelmora.bundle", 0x000001);
    colours("blue.bundle", 0x0000ff);
    write("secret/ColorSetting.plist", Dictionary{{"tint_color", Value(0xbad)}});
    skins(List{Value("blue.bundle")});
    for (const char* name : {"../secret", "blue.bundle/../../secret", "..", ".", ""}) {
        SCOPED_TRACE(name);
        defaults_->setString(name, "skinBundle");
        auto skinStore = store();
        EXPECT_EQ(skinStore->skinBundle(), "blue.bundle");
        EXPECT_EQ(skinStore->tintColor(), Color::fromRgb24(0x0000ff));
        EXPECT_FALSE(skinStore->setSkinBundle(name));
        EXPECT_EQ(defaults_->stringForKey("skinBundle"), name);  // unchanged
        EXPECT_EQ(skinStore->tintColor(), Color::fromRgb24(0x0000ff));
    }
    // A listed skin that is not a folder name is no skin either.
    defaults_->removeObjectForKey("skinBundle");
    skins(List{Value("../secret")});
    EXPECT_EQ(store()->skinBundle(), std::nullopt);
    EXPECT_EQ(store()->tintColor(), Color::fromRgb24(0x000001));
}

TEST_F(XUUserDefaultsTest, NameAndVersionComeFromTheInformationList) {
    EXPECT_EQ(store()->appName(), "");
    write("Info.plist",
          Dictionary{{"CFBundleDisplayName", Value("高新区")}, {"CFBundleVersion", Value("1.0")}});
    EXPECT_EQ(store()->appName(), "高新区");
    EXPECT_EQ(store()->appVersion(), "1.0");
}

}  // namespace
