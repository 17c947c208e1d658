#pragma once
// A news channel: newscenter.ashx with "method=newscenter&topTiltle=<channel>&x=100".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKnewsListModel final
    : public FeatureModel<QKnewsListModel, commonBackDelegate, &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address(std::string_view topic) {
        return districtQueryUrl("newscenter.ashx", "newscenter")
            .addQuery("topTiltle", topic)
            .addQuery("x", "100")
            .text();
    }
};

}  // namespace core
