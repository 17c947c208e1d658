#pragma once
// News search: searchnews.ashx with "x=480&method=searchnews&type=<type>&key=<key>".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKsearchNewsModel final
    : public FeatureModel<QKsearchNewsModel, commonBackDelegate, &commonBackDelegate::doFinished> {
};

}  // namespace core
