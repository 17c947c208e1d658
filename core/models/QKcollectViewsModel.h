#pragma once
// Opinion solicitation: Publiclist.ashx with "method=Publiclist&id=意见征集".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKcollectViewsModel final : public FeatureModel<QKcollectViewsModel, commonBackDelegate,
                                                      &commonBackDelegate::doFinished> {};

}  // namespace core
