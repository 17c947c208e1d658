#include "core/models/XUMenuListModel.h"

#include "core/store/CachedTable.h"
#include "core/net/ErrorSink.h"
#include "platform/foundation/Console.h"

namespace core {

std::optional<CallbackValues> XUMenuListModel::answerValues(int code,
                                                            const platform::Value& answer) {
    if (!db())
        renewStore();
    if (code == 0) {
        const platform::Value& rows = answer["data"]["contentList"];
        if (rows.isList() && !cacheAnswerRows(*db(), CachedTable::tbEdit(), rows.list())) {
            reportError("sortTable表创建失败");
            // The screen still hears back, with empty values as after a transport failure, so its
            // waiting overlay comes down.
            return CallbackValues{};
        }
    }
    std::optional<platform::List> kept = db()->querryTable("select * from tb_edit");
    platform::console(kept ? platform::Value(*kept).description() : std::string("(null)"));
    return CallbackValues{platform::Value(code), platform::Value(), answer};
}

}  // namespace core
