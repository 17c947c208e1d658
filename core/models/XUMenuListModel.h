#pragma once
// The menu list: no URL, so nothing is sent (no screen asks it). Its answers carry
// "data" -> "contentList" rows, kept in tb_edit when the answer code is 0; the receiver gets the
// answer code as a number, no message and the whole answer.

#include "core/models/FeatureDataModel.h"
#include "core/models/commonBackDelegate.h"

namespace core {

class XUMenuListModel final
    : public FeatureModel<XUMenuListModel, ListModelBackDelegate,
                          &ListModelBackDelegate::ListModeldoFinished, UrlForm::NoUrl> {
  protected:
    std::optional<CallbackValues> answerValues(int code, const platform::Value& answer) override;
};

}  // namespace core
