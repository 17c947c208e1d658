#include "core/models/FeatureDataModel.h"

#include <utility>

#include "core/net/NetResponsDelegate.h"
#include "core/net/XUNetWork.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UrlBuilder.h"

namespace core {
namespace {

// True for a weak reference that never named anything (as opposed to one whose target died).
bool neverSet(const std::weak_ptr<RequestOwner>& weak) {
    std::weak_ptr<RequestOwner> empty;
    return !weak.owner_before(empty) && !empty.owner_before(weak);
}

}  // namespace

// The request layer's delegate for one request: hands the answer to the model with the
// request's own receiver, and turns an end without an answer into nil values.
class FeatureDataModel::PendingRequest final : public NetResponsDelegate {
  public:
    PendingRequest(std::shared_ptr<FeatureDataModel> model, Deliver deliver)
        : model_(std::move(model)), deliver_(std::move(deliver)) {}

    void netResponsSuccess(int code, const platform::Value& responsData) override {
        if (std::exchange(ended_, true))
            return;
        if (auto values = model_->answerValues(code, responsData))
            deliver_(*values);
    }

    // Sent at the end of every request; only one that brought no answer reaches the screen.
    void netResponsFailed(int /*tag*/, const std::string& /*message*/) override {
        if (std::exchange(ended_, true))
            return;
        deliver_(CallbackValues{});
    }

  private:
    std::shared_ptr<FeatureDataModel> model_;
    Deliver deliver_;
    bool ended_ = false;
};

FeatureDataModel::FeatureDataModel(AnswerKeys keys, StoreTiming timing)
    : keys_(keys), timing_(timing) {}

std::string FeatureDataModel::completedUrl(const std::string& url,
                                           const platform::Dictionary& contents) {
    if (contents.empty())
        return url;
    platform::UrlBuilder builder = platform::UrlBuilder::fromUrl(url);
    for (const auto& [key, value] : contents)
        builder.addQuery(key, value.isText() ? value.text() : value.description());
    platform::console(builder.text());
    return builder.text();
}

void FeatureDataModel::startRequest(const platform::Value& action,
                                    const platform::Value& parameters, const std::string& url,
                                    std::weak_ptr<RequestOwner> owner, Deliver deliver) {
    platform::RunLoop& loop = platform::RunLoop::main();
    if (!loop.isMainThread()) {
        loop.post([self = shared_from_this(), action, parameters, url, owner = std::move(owner),
                   deliver = std::move(deliver)]() mutable {
            self->startRequest(action, parameters, url, std::move(owner), std::move(deliver));
        });
        return;
    }
    std::shared_ptr<RequestOwner> asking = owner.lock();
    if (!asking && !neverSet(owner))
        return;  // the screen went before its request could be sent
    auto pending = std::make_shared<PendingRequest>(shared_from_this(), std::move(deliver));
    auto request = XUNetWork::instance()->doAction(0, action, parameters, url, pending);
    if (asking)
        asking->ownRequest(request);
    if (timing_ == StoreTiming::AtRequest)
        renewStore();
}

std::optional<CallbackValues> FeatureDataModel::answerValues(int /*code*/,
                                                             const platform::Value& answer) {
    if (!answer.isDictionary())
        return CallbackValues{};  // no answer to read: the same as no answer at all
    // A code is always present in an answer, so a screen tells it from a request that failed:
    // an answer without "error" counts as 0, as the request layer counts it.
    platform::Value code =
        answer.dictionary().contains("error") ? answer["error"] : platform::Value(0);
    return CallbackValues{code, answer[keys_.message], answer[keys_.data]};
}

void FeatureDataModel::renewStore() {
    db_ = SQLiteManager::initWithDbName(kModelDatabaseName);
}

}  // namespace core
