#pragma once
// The feature data models: one small singleton per kind of district request, between a screen
// and the request layer. A model hands the screen's query URL to XUNetWork, picks three values
// out of the answer (by default "error", "errormsg" and "datas") and calls the screen back.
//
// The code is absent exactly when the request brought no answer to read (see broughtAnswer in
// commonBackDelegate.h): an answer that is a JSON object always has one ("error" as it came,
// 0 when missing).
//
// Each request remembers its own receiver, held weakly: an answer reaches the screen that
// asked, or nobody once that screen has gone. The receiver owns the request (RequestOwner.h):
// when the screen is destroyed its requests are cancelled, so no alert shows and no rows are
// cached for it, and one asked for a screen already gone is not sent. Every request ends in exactly
// one callback attempt: with the picked values when an answer arrived (nil values when it was not
// JSON), and with nil values when it failed on its way (no connection, time-out) or could not be
// sent, so the screen's waiting overlay comes down. A model that caches rows may instead end
// with an alert and no callback when its table cannot be made.
//
// FeatureModel<Model, Receiver, &Receiver::callback, Form> gives a model its instance(), its
// request operation(s) and doDeletageCallBack; a model's own class only names these and, for
// other answer keys or caching, overrides answerValues. Main thread only, except that a
// request may be started from another thread (the request layer moves it to the main thread).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/net/RequestOwner.h"
#include "core/store/SQLiteManager.h"
#include "platform/foundation/Value.h"

namespace core {

// How a screen completes the request: the URL alone, the URL with "&key=value" for each
// dictionary entry, or no URL at all.
enum class UrlForm { Url, Dictionary, NoUrl };

// The answer keys whose values reach the screen as message and data.
struct AnswerKeys {
    const char* message = "errormsg";
    const char* data = "datas";
};

// When a model makes its store: at every request, or when the answer arrives.
enum class StoreTiming { AtRequest, AtAnswer };

struct CallbackValues {
    platform::Value code;
    platform::Value message;
    platform::Value data;
};

inline constexpr const char* kModelDatabaseName = "PUVLib.sqlite";

class FeatureDataModel : public std::enable_shared_from_this<FeatureDataModel> {
  public:
    virtual ~FeatureDataModel() = default;
    FeatureDataModel(const FeatureDataModel&) = delete;
    FeatureDataModel& operator=(const FeatureDataModel&) = delete;

    // The store of the latest request (of the latest answer, for models that make it then).
    const std::shared_ptr<SQLiteManager>& db() const { return db_; }
    const AnswerKeys& answerKeys() const { return keys_; }

    // The URL with "&key=value" appended for each entry, in order, each key and value escaped
    // once as a query component (a value's text form for non-texts).
    static std::string completedUrl(const std::string& url, const platform::Dictionary& contents);

  protected:
    explicit FeatureDataModel(AnswerKeys keys = {}, StoreTiming timing = StoreTiming::AtRequest);

    using Deliver = std::function<void(const CallbackValues&)>;
    // Sends one request for `owner`, which cancels it when destroyed; its end reaches `deliver`
    // once (or never, when answerValues says so, or when the owner has gone).
    void startRequest(const platform::Value& action, const platform::Value& parameters,
                      const std::string& url, std::weak_ptr<RequestOwner> owner, Deliver deliver);
    // The values for the receiver of an answer (`answer` is nil when it was not JSON), or
    // nothing to call no one.
    virtual std::optional<CallbackValues> answerValues(int code, const platform::Value& answer);
    // Replaces the store with a new one over the model database.
    void renewStore();

  private:
    class PendingRequest;

    AnswerKeys keys_;
    StoreTiming timing_;
    std::shared_ptr<SQLiteManager> db_;
};

template <class Model, class Receiver,
          void (Receiver::*Callback)(const platform::Value&, const platform::Value&,
                                     const platform::Value&),
          UrlForm Form = UrlForm::Url>
class FeatureModel : public FeatureDataModel {
  public:
    static constexpr UrlForm kUrlForm = Form;
    using ReceiverType = Receiver;

    // The shared instance, created on first use.
    static std::shared_ptr<Model> instance() {
        static const std::shared_ptr<Model> shared = std::make_shared<Model>();
        return shared;
    }

    // Calls the receiver back, when there is one.
    void doDeletageCallBack(const std::shared_ptr<Receiver>& receiver, const platform::Value& code,
                            const platform::Value& message, const platform::Value& data) {
        if (receiver)
            ((*receiver).*Callback)(code, message, data);
    }

    // The URL form. The int is ignored; `delegate` is the screen (held weakly).
    template <class T>
    void requestForData(int, const platform::Value& action, const platform::Value& parameters,
                        const std::string& url,
                        const std::shared_ptr<T>& delegate) requires(Form == UrlForm::Url) {
        send(action, parameters, url, receiverOf(delegate));
    }

    // The dictionary form: "&key=value" for each entry of `dicContents` after the URL.
    template <class T>
    void requestForData(int, const platform::Value& action, const platform::Value& parameters,
                        const std::string& url, const platform::Dictionary& dicContents,
                        const std::shared_ptr<T>& delegate) requires(Form == UrlForm::Dictionary) {
        send(action, parameters, completedUrl(url, dicContents), receiverOf(delegate));
    }

    // The form without a URL: nothing can be sent, and the receiver hears that.
    template <class T>
    void requestForData(int, const platform::Value& action, const platform::Value& parameters,
                        const std::shared_ptr<T>& delegate) requires(Form == UrlForm::NoUrl) {
        send(action, parameters, std::string(), receiverOf(delegate));
    }

    // Asks the model's own address, Model::address(arguments...), for `receiver`: no action,
    // no parameters, and for the dictionary form no entries.
    template <class T, class... Arguments>
    static void requestFirstPage(const std::shared_ptr<T>& receiver,
                                 Arguments&&... arguments) requires(Form != UrlForm::NoUrl) {
        std::string url = Model::address(std::forward<Arguments>(arguments)...);
        if constexpr (Form == UrlForm::Dictionary)
            instance()->requestForData(0, platform::Value(), platform::Value(), url,
                                       platform::Dictionary{}, receiver);
        else
            instance()->requestForData(0, platform::Value(), platform::Value(), url, receiver);
    }

    // What the model does with an answer that arrived for `receiver`.
    void netResponsSuccess(int code, const platform::Value& responsData,
                           const std::shared_ptr<Receiver>& receiver) {
        if (auto values = answerValues(code, responsData))
            doDeletageCallBack(receiver, values->code, values->message, values->data);
    }

  protected:
    using FeatureDataModel::FeatureDataModel;

  private:
    template <class T>
    static std::shared_ptr<Receiver> receiverOf(const std::shared_ptr<T>& delegate) {
        if constexpr (std::is_convertible_v<T*, Receiver*>)
            return delegate;
        else
            return std::dynamic_pointer_cast<Receiver>(delegate);
    }

    void send(const platform::Value& action, const platform::Value& parameters,
              const std::string& url, const std::shared_ptr<Receiver>& receiver) {
        std::weak_ptr<Receiver> weak = receiver;
        auto self = std::static_pointer_cast<FeatureModel>(shared_from_this());
        startRequest(action, parameters, url, receiver, [self, weak](const CallbackValues& values) {
            if (auto target = weak.lock())
                self->doDeletageCallBack(target, values.code, values.message, values.data);
        });
    }
};

}  // namespace core
