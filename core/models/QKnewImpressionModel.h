#pragma once
// The videos of the district impression: Publiclist.ashx with
// "method=Publiclist&id=视频&pageNum=11&PageStart=1".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKnewImpressionModel final
    : public FeatureModel<QKnewImpressionModel, newImpressionTopBackDelegate,
                          &newImpressionTopBackDelegate::newImpressionTopdoFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("Publiclist.ashx", "Publiclist")
            .addQuery("id", "视频")
            .addQuery("pageNum", "11")
            .addQuery("PageStart", "1")
            .text();
    }
};

}  // namespace core
