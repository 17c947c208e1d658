#pragma once
// A company profile: Introduce.ashx with "method=introduce &companyname=<name>" (the
// server expects the blank after the method name).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKintroduceCompanyModel final
    : public FeatureModel<QKintroduceCompanyModel, commonBackDelegate,
                          &commonBackDelegate::doFinished> {};

}  // namespace core
