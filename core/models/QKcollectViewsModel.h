#pragma once
// Opinion solicitation: Publiclist.ashx with "method=Publiclist&id=意见征集".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKcollectViewsModel final : public FeatureModel<QKcollectViewsModel, commonBackDelegate,
                                                      &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("Publiclist.ashx", "Publiclist").addQuery("id", "意见征集").text();
    }
};

}  // namespace core
