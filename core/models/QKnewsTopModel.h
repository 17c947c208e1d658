#pragma once
// The top news: newstop.ashx with "method=newstop&x=480".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKnewsTopModel final : public FeatureModel<QKnewsTopModel, newsTopBackDelegate,
                                                 &newsTopBackDelegate::newsTopdoFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("newstop.ashx", "newstop").addQuery("x", "480").text();
    }
};

}  // namespace core
