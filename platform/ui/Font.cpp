/*
 * Describes a font by family, size, weight and slant, and asks Pango only when metrics or the
 * resolved family are needed. Line height is the size times a fixed factor, whatever the face; the
 * face decides just how that height divides at the baseline, through a share that ascentShare
 * caches and text::measuredAscentShare measures.
 */
#include "platform/ui/Font.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "platform/ui/TextBackend.h"

namespace platform {

namespace {

constexpr double kMinimumSize = 1;

// The share of a line above the baseline: the face's ascent over ascent plus descent, measured
// once per face at a large size (metrics are unhinted, so they scale linearly).
double ascentShare(const Font& font) {
    using Key = std::tuple<std::string, FontWeight, FontSlant>;
    // The key leaves out the size, because the share is a ratio and one measurement serves all
    // sizes of a face.
    static std::map<Key, double> shares;
    Key key{font.familyName(), font.weight(), font.slant()};
    if (auto found = shares.find(key); found != shares.end())
        return found->second;
    double share = text::measuredAscentShare(font);
    shares.emplace(key, share);
    return share;
}

}  // namespace

double text::measuredAscentShare(const Font& font) {
    PangoFontDescription* description = text::newDescription(font.fontWithSize(100));
    // Metrics come in Pango units, which cancel out in the ratio: an ascent of 90 and a descent of
    // 30 give 0.75. If both are zero, 0.8 stands in and the division by zero is avoided.
    PangoFontMetrics* metrics =
        pango_context_get_metrics(text::sharedContext(), description, nullptr);
    double ascent = pango_font_metrics_get_ascent(metrics);
    double descent = pango_font_metrics_get_descent(metrics);
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    return ascent + descent > 0 ? ascent / (ascent + descent) : 0.8;
}

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for the negative values that
    // non-ASCII bytes can have as char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Sizes below kMinimumSize are raised to it, so zero and negative sizes still give a usable font.
// The factories and fontWithSize all pass through here.
Font::Font(std::string family, double size, FontWeight weight, FontSlant slant)
    : family_(std::move(family)),
      size_(std::max(size, kMinimumSize)),
      weight_(weight),
      slant_(slant) {}

Font Font::systemFontOfSize(double size) {
    return Font(kSystemFamily, size, FontWeight::Regular, FontSlant::Upright);
}

Font Font::boldSystemFontOfSize(double size) {
    return Font(kSystemFamily, size, FontWeight::Bold, FontSlant::Upright);
}

// Splits a name at its last dash when the part after it names a known style, ignoring case:
// "Foo-Bar-BoldItalic" gives family "Foo-Bar", bold and italic. With an unknown ending, as in
// "Foo-Bar", the whole name stays the family at regular weight, so dashes within family names
// survive.
Font Font::fontWithName(std::string_view name, double size) {
    FontWeight weight = FontWeight::Regular;
    FontSlant slant = FontSlant::Upright;
    std::string_view family = name;
    if (auto dash = name.rfind('-'); dash != std::string_view::npos && dash > 0) {
        std::string face = lowered(name.substr(dash + 1));
        bool bold = face.find("bold") != std::string::npos;
        bool italic =
            face.find("italic") != std::string::npos || face.find("oblique") != std::string::npos;
        if (bold || italic || face == "regular" || face == "roman" || face == "regularmt") {
            family = name.substr(0, dash);
            weight = bold ? FontWeight::Bold : FontWeight::Regular;
            slant = italic ? FontSlant::Italic : FontSlant::Upright;
        }
    }
    // Reached with an empty name; a leading dash does not count as a separator, so the split
    // leaves at least one character.
    if (family.empty())
        family = kSystemFamily;
    return Font(std::string(family), size, weight, slant);
}

Font Font::fontWithSize(double size) const {
    return Font(family_, size, weight_, slant_);
}

double Font::lineHeight() const {
    return size_ * kLineHeightFactor;
}

double Font::ascender() const {
    return lineHeight() * ascentShare(*this);
}

// Taken as the remainder, so ascender and descender add up to the line height: a height of 24 with
// a share of 0.75 gives 18 and 6.
double Font::descender() const {
    return lineHeight() - ascender();
}

// Loads the font to learn which family Pango really picks, which may differ from family_ when that
// is not installed. Empty when no font can be loaded.
std::string Font::resolvedFamilyName() const {
    PangoFontDescription* description = text::newDescription(*this);
    PangoFont* font = pango_context_load_font(text::sharedContext(), description);
    pango_font_description_free(description);
    if (!font)
        return {};
    PangoFontDescription* resolved = pango_font_describe(font);
    // The returned name belongs to `resolved`, so it is copied into a string before the
    // description is freed; a null name becomes an empty string.
    std::string family = pango_font_description_get_family(resolved)
                             ? pango_font_description_get_family(resolved)
                             : "";
    pango_font_description_free(resolved);
    g_object_unref(font);
    return family;
}

}  // namespace platform
