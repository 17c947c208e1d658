#include "core/ui/shell/FeatureTable.h"

#include "core/ui/shell/FeaturePlaceholderViewController.h"

namespace core {

namespace {

struct Row {
    const char* screenClass;
    const char* title;
    const char* image;  // the pressed image adds "_click"
    bool inContainer;
};

constexpr Row kRows[FeatureTable::kCount] = {
    {"XUSortListViewController", "新闻中心", "newscenter", true},
    {"QKnewImpressionViewController", "新区印象", "newarea_impression", true},
    {"QKserviceHallViewController", "服务大厅", "servicehall", true},
    {"QKpolicyMicroBolgViewController", "政务微博", "Government_blog", true},
    {"QKnetSpeakerController", "网络发言人", "netSpeaker", true},
    {"QKcompanyInformationController", "企业微博", "companyInformation", true},
    {"QKtalentServiceViewController", "人才服务", "Personnel_services", true},
    {"QKhightechNewsPaperViewController", "高新区报", "Hightech_newspaper", true},
    {"QKreadingController", "书香阅读", "reading", true},
    {"QKwardenMailBoxViewController", "区长信箱", "wardenmail", false},
    {"QKcollectViewsViewController", "意见征集", "solicit_opinion", false},
    {"QKquestionnaireSurveyViewController", "问卷调查", "questionnaire_survey", false},
};

}  // namespace

FeatureTable FeatureTable::standard() {
    FeatureTable table;
    for (const Row& row : kRows) {
        FeatureEntry entry;
        entry.screenClass = row.screenClass;
        entry.title = row.title;
        entry.gridImage = std::string(row.image) + ".png";
        entry.pressedImage = std::string(row.image) + "_click.png";
        entry.inContainer = row.inContainer;
        std::string title = row.title, screenClass = row.screenClass;
        entry.makeScreen = [title, screenClass] {
            return std::make_shared<FeaturePlaceholderViewController>(title, screenClass);
        };
        table.entries_.push_back(std::move(entry));
    }
    return table;
}

void FeatureTable::setScreenFactory(std::size_t index, FeatureScreenFactory factory) {
    if (index < entries_.size())
        entries_[index].makeScreen = std::move(factory);
}

}  // namespace core
