#pragma once
// The reading list: BooksList.ashx with "method=bookslist&pageNum=10&PageStart=1";
// the next page "method=bookslist&PageStart=%d".

#include <string>
#include <string_view>

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"
#include "core/net/DistrictUrl.h"

namespace core {

class QKreadingListModel final
    : public FeatureModel<QKreadingListModel, commonBackDelegate, &commonBackDelegate::doFinished> {
  public:
    // The model's address (the first page of a list).
    static std::string address() {
        return districtQueryUrl("BooksList.ashx", "bookslist")
            .addQuery("pageNum", "10")
            .addQuery("PageStart", "1")
            .text();
    }
};

}  // namespace core
