#pragma once
// Job search: searchpost.ashx with "method=searchpost&type=<type>&key=<key>", or by type
// only.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKsearchJobModel final
    : public FeatureModel<QKsearchJobModel, commonBackDelegate, &commonBackDelegate::doFinished> {};

}  // namespace core
