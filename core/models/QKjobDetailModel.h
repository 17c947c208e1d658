#pragma once
// Job details: Jobdetails.ashx with "method=jobdetails&id=<job id>". The job detail screen
// reads this address itself with a GET; no screen asks the model.

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKjobDetailModel final
    : public FeatureModel<QKjobDetailModel, commonBackDelegate, &commonBackDelegate::doFinished> {
  public:
    // The details of the job `id`.
    static std::string address(std::string_view id) {
        return districtQueryUrl("Jobdetails.ashx", "jobdetails").addQuery("id", id).text();
    }
};

}  // namespace core
