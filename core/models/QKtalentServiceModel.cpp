#include "core/models/QKtalentServiceModel.h"

#include "core/store/CachedTable.h"
#include "core/net/ErrorSink.h"

namespace core {

std::optional<CallbackValues> QKtalentServiceModel::answerValues(int code,
                                                                 const platform::Value& answer) {
    renewStore();
    // Only an answer that carries rows replaces the kept ones; one that was not JSON keeps them.
    if (answer["datas"].isList() &&
        !cacheAnswerRows(*db(), CachedTable::tbTalentService(), answer["datas"].list())) {
        reportError("sortTable表创建失败");
        // The screen still hears back, with empty values as after a transport failure, so its
        // waiting overlay comes down.
        return CallbackValues{};
    }
    return FeatureDataModel::answerValues(code, answer);
}

}  // namespace core
