#pragma once
// The top news: newstop.ashx with "method=newstop&x=480".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKnewsTopModel final : public FeatureModel<QKnewsTopModel, newsTopBackDelegate,
                                                 &newsTopBackDelegate::newsTopdoFinished> {};

}  // namespace core
