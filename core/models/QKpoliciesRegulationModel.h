#pragma once
// Policies and regulations: Publiclist.ashx with "method=Publiclist&id=政策法规".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKpoliciesRegulationModel final
    : public FeatureModel<QKpoliciesRegulationModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {};

}  // namespace core
