#pragma once
// A forum post's comments (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKdetailsCommentseModel final
    : public FeatureModel<QKdetailsCommentseModel, commonBackDelegate,
                          &commonBackDelegate::doFinished, UrlForm::Dictionary> {};

}  // namespace core
