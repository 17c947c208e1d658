#pragma once
// Investment articles: Publiclist.ashx with "method=Publiclist&id=招商引资".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKattractInvestmentModel final
    : public FeatureModel<QKattractInvestmentModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("Publiclist.ashx", "Publiclist").addQuery("id", "招商引资").text();
    }
};

}  // namespace core
