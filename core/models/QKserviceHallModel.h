#pragma once
// The service hall: Publiclist.ashx with "method=Publiclist&id=服务大厅".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKserviceHallModel final
    : public FeatureModel<QKserviceHallModel, commonBackDelegate, &commonBackDelegate::doFinished> {
};

}  // namespace core
