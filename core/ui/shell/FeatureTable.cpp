/*
 * Turns a constant table of features into entries that own their strings and carry a factory for
 * their screen. Everything starts with a placeholder factory, and setScreenFactory later swaps in
 * another by index.
 */
#include "core/ui/shell/FeatureTable.h"

#include "core/ui/shell/FeaturePlaceholderViewController.h"

namespace core {

namespace {

struct Row {
    const char* screenClass;
    const char* title;
    const char* image;  // the pressed image adds "_click"
    const char* menuImage;
    bool inContainer;
};

// The position in this array is the feature's index, so reordering rows changes which feature a
// number opens. A row left out would leave null pointers at the end, and standard() cannot build
// strings from those.
constexpr Row kRows[FeatureTable::kCount] = {
    {"XUSortListViewController", "新闻中心", "newscenter", "left_newscenter.png", true},
    {"QKnewImpressionViewController", "新区印象", "newarea_impression",
     "left_newarea_impression.png", true},
    {"QKserviceHallViewController", "服务大厅", "servicehall", "left_servicehall.png", true},
    {"QKpolicyMicroBolgViewController", "政务微博", "Government_blog", "left_Government_blog.png",
     true},
    {"QKnetSpeakerController", "网络发言人", "netSpeaker", "bt_06.png", true},
    {"QKcompanyInformationController", "企业微博", "companyInformation", "bt_07.png", true},
    {"QKtalentServiceViewController", "人才服务", "Personnel_services",
     "left_Personnel_services.png", true},
    {"QKhightechNewsPaperViewController", "高新区报", "Hightech_newspaper",
     "left_Hightech_newspaper.png", true},
    {"QKreadingController", "书香阅读", "reading", "bt_08.png", true},
    {"QKwardenMailBoxViewController", "区长信箱", "wardenmail", "", false},
    {"QKcollectViewsViewController", "意见征集", "solicit_opinion", "", false},
    {"QKquestionnaireSurveyViewController", "问卷调查", "questionnaire_survey", "", false},
};

}  // namespace

FeatureTable FeatureTable::standard() {
    FeatureTable table;
    for (const Row& row : kRows) {
        FeatureEntry entry;
        entry.screenClass = row.screenClass;
        entry.title = row.title;
        // The base name "newscenter" becomes "newscenter.png" and "newscenter_click.png", while
        // menuImage already carries its extension.
        entry.gridImage = std::string(row.image) + ".png";
        entry.pressedImage = std::string(row.image) + "_click.png";
        entry.menuImage = row.menuImage;
        entry.inContainer = row.inContainer;
        std::string title = row.title, screenClass = row.screenClass;
        // The closure owns copies of both strings and makes a new screen on each call.
        entry.makeScreen = [title, screenClass] {
            return std::make_shared<FeaturePlaceholderViewController>(title, screenClass);
        };
        table.entries_.push_back(std::move(entry));
    }
    return table;
}

// An index past the end is ignored here, whereas entry() throws for it.
void FeatureTable::setScreenFactory(std::size_t index, FeatureScreenFactory factory) {
    if (index < entries_.size())
        entries_[index].makeScreen = std::move(factory);
}

}  // namespace core
