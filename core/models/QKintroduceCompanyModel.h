#pragma once
// A company profile: Introduce.ashx with "method=introduce &companyname=<name>" (the
// server expects the blank after the method name).

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKintroduceCompanyModel final
    : public FeatureModel<QKintroduceCompanyModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address(std::string_view companyName) {
        return districtQueryUrl("Introduce.ashx", "introduce ")
            .addQuery("companyname", companyName)
            .text();
    }
};

}  // namespace core
