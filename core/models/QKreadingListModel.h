#pragma once
// The reading list: BooksList.ashx with "method=bookslist&pageNum=10&PageStart=1";
// the next page "method=bookslist&PageStart=%d".

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class QKreadingListModel final
    : public FeatureModel<QKreadingListModel, commonBackDelegate, &commonBackDelegate::doFinished> {
};

}  // namespace core
