#pragma once
// A news channel: newscenter.ashx with "method=newscenter&topTiltle=<channel>&x=100".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKnewsListModel final
    : public FeatureModel<QKnewsListModel, commonBackDelegate, &commonBackDelegate::doFinished> {};

}  // namespace core
