#pragma once
// Shared by the talent service's screen tests: the sample site's vacancies, the texts of a
// vacancy row, one load-more page of a list screen, and the labels of a view tree.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/kit/DistrictListViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tools/devserver/SampleData.h"

namespace featuretest {

class TalentScreenTest : public FeatureScreenTest {
  protected:
    // Every label below `view`, depth first.
    static std::vector<std::shared_ptr<Label>> labelsIn(const std::shared_ptr<View>& view) {
        std::vector<std::shared_ptr<Label>> labels;
        for (const auto& child : view->subviews()) {
            if (auto label = std::dynamic_pointer_cast<Label>(child))
                labels.push_back(label);
            auto inner = labelsIn(child);
            labels.insert(labels.end(), inner.begin(), inner.end());
        }
        return labels;
    }
    // The labels a row shows (not the row view's own text label).
    static std::vector<std::shared_ptr<Label>> rowLabels(
        const std::shared_ptr<TableViewCell>& cell) {
        std::vector<std::shared_ptr<Label>> labels;
        for (const auto& label : labelsIn(cell->contentView()))
            if (label != cell->textLabel())
                labels.push_back(label);
        return labels;
    }
    // The texts of a vacancy row: job title, company, date.
    static std::vector<std::string> jobRowTexts(const std::shared_ptr<TableViewCell>& cell) {
        std::vector<std::string> texts;
        for (const auto& label : rowLabels(cell))
            texts.push_back(label->text());
        return texts;
    }
    // A row's texts as the row shows them.
    static std::vector<std::string> jobTexts(const Value& row) {
        return {row["postName"].text(), row["companyName"].text(), row["time"].text()};
    }
    // One pull up to its end (the page read and the load-more completion).
    void loadOnePage(core::DistrictListViewController& list) {
        ASSERT_TRUE(pullUpUntilLoading(list));
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(list.isLoadingMore());
        settle(0.5);
    }
    // The sample site's companies and vacancies (as the test's server serves them).
    const devserver::SampleData& sample() {
        if (!sample_) {
            auto data = devserver::SampleData::load(testing_support::sampleDataFolder());
            EXPECT_TRUE(data) << data.error();
            sample_ =
                std::make_unique<devserver::SampleData>(data ? *data : devserver::SampleData());
        }
        return *sample_;
    }

  private:
    std::unique_ptr<devserver::SampleData> sample_;
};

}  // namespace featuretest
