#pragma once
// Policies and regulations: Publiclist.ashx with "method=Publiclist&id=政策法规".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKpoliciesRegulationModel final
    : public FeatureModel<QKpoliciesRegulationModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("Publiclist.ashx", "Publiclist").addQuery("id", "政策法规").text();
    }
};

}  // namespace core
