#pragma once
// One company's jobs: recruit.ashx with "method=recruit&name=<company name>".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKenterpriseRecruitmnetModel final
    : public FeatureModel<QKenterpriseRecruitmnetModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {};

}  // namespace core
