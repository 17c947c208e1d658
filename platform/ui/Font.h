#pragma once
// Fonts by family and size in points, as text is measured and drawn (through Pango, with the
// families fontconfig resolves under resources/fonts.conf).
//
// The system font is the family "system-ui", a CJK-capable sans. "Helvetica", "Arial" and
// "楷体" are aliases the shipped configuration resolves to installed faces. A name may carry a
// face suffix as the phone's font names do: "Helvetica-Bold", "Arial-BoldMT", "-Italic",
// "-Oblique".
//
// Every line of text in a font is `lineHeight()` (1.2 times the size) high, whatever the face,
// so measured heights follow the size alone and stay the same between machines.

#include <string>
#include <string_view>

namespace platform {

enum class FontWeight { Regular, Bold };
enum class FontSlant { Upright, Italic };

class Font final {
  public:
    Font() = default;  // the system font at 17 points

    static Font systemFontOfSize(double size);
    static Font boldSystemFontOfSize(double size);
    static Font fontWithName(std::string_view name, double size);

    const std::string& familyName() const { return family_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    FontSlant slant() const { return slant_; }
    bool isSystemFont() const { return family_ == kSystemFamily; }
    Font fontWithSize(double size) const;

    double lineHeight() const;
    // Distance from a line's top to its baseline, and from the baseline to the line's bottom:
    // the face's own ascent and descent scaled into `lineHeight()`.
    double ascender() const;
    double descender() const;
    // The face fontconfig picks for this font ("Noto Sans CJK SC" for "Helvetica").
    std::string resolvedFamilyName() const;

    bool operator==(const Font&) const = default;

    static constexpr const char* kSystemFamily = "system-ui";
    static constexpr double kLineHeightFactor = 1.2;

  private:
    Font(std::string family, double size, FontWeight weight, FontSlant slant);

    std::string family_ = kSystemFamily;
    double size_ = 17;
    FontWeight weight_ = FontWeight::Regular;
    FontSlant slant_ = FontSlant::Upright;
};

}  // namespace platform
