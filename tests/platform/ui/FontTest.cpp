// Font families resolve through the shipped fontconfig aliases.

#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include "platform/ui/FontConfiguration.h"

using namespace platform;

TEST(FontConfigurationTest, LoadsTheShippedAliases) {
    EXPECT_TRUE(loadFontConfiguration());
    // Only the end of the path is compared, since the directory in front of it depends on where
    // the tests run.
    EXPECT_NE(fontConfigurationFile().find("resources/fonts.conf"), std::string::npos);
}

// Each row pairs a requested font with the family it must resolve to. The requested name itself is
// kept, and is printed when a row fails.
TEST(FontResolution, AliasedFamiliesResolveToTheInstalledFaces) {
    struct Case {
        Font font;
        const char* family;
    } cases[] = {
        {Font::systemFontOfSize(14), "Noto Sans CJK SC"},
        {Font::boldSystemFontOfSize(14), "Noto Sans CJK SC"},
        {Font::fontWithName("Helvetica", 15), "Noto Sans CJK SC"},
        {Font::fontWithName("Helvetica-Bold", 15), "Noto Sans CJK SC"},
        {Font::fontWithName("Arial", 16), "Noto Sans CJK SC"},
        {Font::fontWithName("楷体", 6), "AR PL UKai CN"},
        {Font::fontWithName("KaiTi", 12), "AR PL UKai CN"},
        {Font::fontWithName("STKaiti", 12), "AR PL UKai CN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.font.resolvedFamilyName(), c.family) << c.font.familyName();
    }
    // A family the aliases do not name keeps its own face.
    EXPECT_EQ(Font::fontWithName("AR PL UKai TW", 12).resolvedFamilyName(), "AR PL UKai TW");
}

// The part after the hyphen is taken off only when it is a known face suffix. "Arial-BoldItalicMT"
// gives family "Arial" with both bold and italic set, while "Noto-Sans" stays whole and regular.
TEST(FontNames, FaceSuffixesSetWeightAndSlant) {
    struct Case {
        const char* name;
        const char* family;
        FontWeight weight;
        FontSlant slant;
    } cases[] = {
        {"Helvetica", "Helvetica", FontWeight::Regular, FontSlant::Upright},
        {"Helvetica-Bold", "Helvetica", FontWeight::Bold, FontSlant::Upright},
        {"Arial-BoldMT", "Arial", FontWeight::Bold, FontSlant::Upright},
        {"Helvetica-Oblique", "Helvetica", FontWeight::Regular, FontSlant::Italic},
        {"Arial-BoldItalicMT", "Arial", FontWeight::Bold, FontSlant::Italic},
        {"楷体", "楷体", FontWeight::Regular, FontSlant::Upright},
        {"Noto-Sans", "Noto-Sans", FontWeight::Regular, FontSlant::Upright},  // not a face suffix
    };
    for (const Case& c : cases) {
        Font font = Font::fontWithName(c.name, 12);
        EXPECT_EQ(font.familyName(), c.family) << c.name;
        EXPECT_EQ(font.weight(), c.weight) << c.name;
        EXPECT_EQ(font.slant(), c.slant) << c.name;
    }
    EXPECT_TRUE(Font::systemFontOfSize(9).isSystemFont());
    EXPECT_EQ(Font::boldSystemFontOfSize(9).weight(), FontWeight::Bold);
    // A font built without arguments has a size of 17 points.
    EXPECT_EQ(Font().pointSize(), 17);
}

TEST(FontMetrics, LinesAreOnePointTwoTimesTheSizeAndSplitAtTheBaseline) {
    // For size 15 the line is 18 points high, the ascender must be more than 12.6 of them, and the
    // descender takes the rest. Two families are tried because the line height must not depend on
    // the face.
    for (double size : {6.0, 11.0, 15.0, 23.0}) {
        for (const Font& font : {Font::systemFontOfSize(size), Font::fontWithName("楷体", size)}) {
            EXPECT_DOUBLE_EQ(font.lineHeight(), size * 1.2);
            // The sum of two rounded parts may differ in the last digits, hence the small
            // tolerance.
            EXPECT_NEAR(font.ascender() + font.descender(), font.lineHeight(), 1e-9);
            EXPECT_GT(font.ascender(), 0.7 * font.lineHeight());
            EXPECT_GT(font.descender(), 0);
        }
    }
    // Changing the size gives a font equal to one made at that size directly.
    EXPECT_EQ(Font::systemFontOfSize(14).fontWithSize(20), Font::systemFontOfSize(20));
}
