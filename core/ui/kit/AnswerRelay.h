#pragma once
// A receiver that stands in for a screen in one request: it adopts every callback interface of
// the feature data models and hands whatever answer it gets to one function. A screen that
// must know which of its requests an answer belongs to asks each one through its own relay
// (AnswerRounds.h). Like any receiver, a relay that goes cancels its request. Main thread only.

#include <functional>

#include "core/models/commonBackDelegate.h"

namespace core {

class AnswerRelay final : public commonBackDelegate,
                          public albumDelegate,
                          public secondAlbumDelegate,
                          public newImpressionTopBackDelegate,
                          public newsTopBackDelegate {
  public:
    using Handler = std::function<void(const platform::Value& code, const platform::Value& message,
                                       const platform::Value& data)>;

    explicit AnswerRelay(Handler handler) : handler_(std::move(handler)) {}

    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override {
        handler_(code, message, data);
    }
    void albumdoFinished(const platform::Value& code, const platform::Value& message,
                         const platform::Value& data) override {
        handler_(code, message, data);
    }
    void secondAlbumdoFinished(const platform::Value& code, const platform::Value& message,
                               const platform::Value& data) override {
        handler_(code, message, data);
    }
    void newImpressionTopdoFinished(const platform::Value& code, const platform::Value& message,
                                    const platform::Value& data) override {
        handler_(code, message, data);
    }
    void newsTopdoFinished(const platform::Value& code, const platform::Value& message,
                           const platform::Value& data) override {
        handler_(code, message, data);
    }

  private:
    Handler handler_;
};

}  // namespace core
