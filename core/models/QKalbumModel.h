#pragma once
// The albums of the district impression: selectphotolist.ashx with "method=photo&x=100".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKalbumModel final
    : public FeatureModel<QKalbumModel, albumDelegate, &albumDelegate::albumdoFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("selectphotolist.ashx", "photo").addQuery("x", "100").text();
    }
};

}  // namespace core
