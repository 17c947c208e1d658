#pragma once
// Forum posts (no screen asks it yet).

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKpostMessageModel final
    : public FeatureModel<QKpostMessageModel, commonBackDelegate, &commonBackDelegate::doFinished> {
};

}  // namespace core
