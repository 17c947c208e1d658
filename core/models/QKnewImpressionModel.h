#pragma once
// The videos of the district impression: Publiclist.ashx with
// "method=Publiclist&id=视频&pageNum=11&PageStart=1".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKnewImpressionModel final
    : public FeatureModel<QKnewImpressionModel, newImpressionTopBackDelegate,
                          &newImpressionTopBackDelegate::newImpressionTopdoFinished> {};

}  // namespace core
