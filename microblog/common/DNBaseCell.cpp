/*
 * Maps the style numbers 0 to 3 to reuse identifiers and platform cell styles, for the cell makers
 * in the header.
 */
#include "microblog/common/DNBaseCell.h"

namespace microblog {

std::string DNBaseCell::identifierForStyle(int style) {
    switch (style) {
        case 0:
            return "UITableViewCellStyleDefault";
        case 1:
            return "UITableViewCellStyleValue1";
        case 2:
            return "UITableViewCellStyleValue2";
        case 3:
            return "UITableViewCellStyleSubtitle";
        default:
            return {};
    }
}

// Numbers outside 1 to 3 become Default, while identifierForStyle gives them an empty identifier;
// a new style needs a case in both switches.
platform::TableViewCellStyle DNBaseCell::styleOf(int style) {
    switch (style) {
        case 1:
            return platform::TableViewCellStyle::Value1;
        case 2:
            return platform::TableViewCellStyle::Value2;
        case 3:
            return platform::TableViewCellStyle::Subtitle;
        default:
            return platform::TableViewCellStyle::Default;
    }
}

}  // namespace microblog
