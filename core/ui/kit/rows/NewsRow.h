#pragma once
// The news row of the district's article lists: 69 points on the "whiteground3.png" backing
// (10, 3, 300, 66) with the title (system 14, black), the abstract (Helvetica 11, dark grey,
// up to two lines, fitted), the date shown as "yyyy-MM-dd" (system 9, grey) and a 86 x 58
// thumbnail at (220, 7) with the "acquiescent_pic.png" placeholder. Lists name their own keys;
// a list whose row is laid out otherwise (the search hits: narrower texts, the thumbnail on
// the backing, a disclosure indicator) names its own Layout. Main thread only.

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace core {

struct NewsRow {
    static constexpr double kHeight = 69;

    // The row keys of the four parts (the news centre's by default).
    struct Keys {
        const char* title = "newstitle";
        const char* abstract = "newsabstract";
        const char* date = "newstime";
        const char* picture = "newspath";
    };

    // Where the parts stand (the news centre's by default).
    struct Layout {
        platform::Rect backing{10, 3, 300, 66};
        double textWidth = 200;  // of the title, abstract and date labels
        double dateFontSize = 9;
        platform::Rect thumbnail{220, 7, 86, 58};
        bool thumbnailOnBacking = false;  // else on the row's content view
        bool disclosureIndicator = false;
    };

    static std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row,
                                                         const Keys& keys, const Layout& layout);
    // Prepares the texts of rows that will be shown (platform::DrawingPreparation), so the frames
    // that bring them on screen do no text layout and make no glyphs.
    static void prepareTexts(const platform::List& rows, const Keys& keys, const Layout& layout);
    static void prepareTexts(const platform::List& rows) { prepareTexts(rows, Keys(), Layout()); }
    static std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row,
                                                         const Keys& keys);
    static std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row) {
        return cell(row, Keys());
    }

  private:
    // The title, the abstract (fitted to its text) and the date, placed on the backing.
    static std::vector<std::shared_ptr<platform::Label>> textLabels(const platform::Value& row,
                                                                    const Keys& keys,
                                                                    const Layout& layout);
};

}  // namespace core
