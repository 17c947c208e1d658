#pragma once
// The service hall: Publiclist.ashx with "method=Publiclist&id=服务大厅".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKserviceHallModel final
    : public FeatureModel<QKserviceHallModel, commonBackDelegate, &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("Publiclist.ashx", "Publiclist").addQuery("id", "服务大厅").text();
    }
};

}  // namespace core
