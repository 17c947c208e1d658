#pragma once
// The albums of the district impression: selectphotolist.ashx with "method=photo&x=100".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKalbumModel final
    : public FeatureModel<QKalbumModel, albumDelegate, &albumDelegate::albumdoFinished> {};

}  // namespace core
