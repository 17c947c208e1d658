#pragma once
// Investment articles: Publiclist.ashx with "method=Publiclist&id=招商引资".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKattractInvestmentModel final
    : public FeatureModel<QKattractInvestmentModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {};

}  // namespace core
