#pragma once
// The screens' callback interfaces: a feature data model calls its screen back with three
// values, code (the answer's "error" as it came), message and data, through one of these.
// A screen adopts the interface of the model it asks; values are nil when the request brought
// no answer (not JSON, or failed on its way): broughtAnswer(code) tells the two apart, so a
// failure is never taken for an answer without rows. Each interface is a RequestOwner: the requests
// a model sends for a screen are cancelled when the screen is destroyed.

#include "core/net/RequestOwner.h"
#include "platform/foundation/Value.h"

namespace core {

// Whether a callback brought an answer of the server (its code is present), not a request that
// failed on its way or an answer that was not JSON.
inline bool broughtAnswer(const platform::Value& code) {
    return !code.isNil();
}

class commonBackDelegate : public RequestOwner {
  public:
    virtual ~commonBackDelegate() = default;
    virtual void doFinished(const platform::Value& code, const platform::Value& message,
                            const platform::Value& data) = 0;
};

// The album list of the district impression.
class albumDelegate : public RequestOwner {
  public:
    virtual ~albumDelegate() = default;
    virtual void albumdoFinished(const platform::Value& code, const platform::Value& message,
                                 const platform::Value& data) = 0;
};

// The photos of one album.
class secondAlbumDelegate : public RequestOwner {
  public:
    virtual ~secondAlbumDelegate() = default;
    virtual void secondAlbumdoFinished(const platform::Value& code, const platform::Value& message,
                                       const platform::Value& data) = 0;
};

// The videos of the district impression.
class newImpressionTopBackDelegate : public RequestOwner {
  public:
    virtual ~newImpressionTopBackDelegate() = default;
    virtual void newImpressionTopdoFinished(const platform::Value& code,
                                            const platform::Value& message,
                                            const platform::Value& data) = 0;
};

// The top news of the news centre.
class newsTopBackDelegate : public RequestOwner {
  public:
    virtual ~newsTopBackDelegate() = default;
    virtual void newsTopdoFinished(const platform::Value& code, const platform::Value& message,
                                   const platform::Value& data) = 0;
};

// The menu list model's receiver: the answer code as a number, no message, the whole answer.
class ListModelBackDelegate : public RequestOwner {
  public:
    virtual ~ListModelBackDelegate() = default;
    virtual void ListModeldoFinished(const platform::Value& code, const platform::Value& message,
                                     const platform::Value& data) = 0;
};

}  // namespace core
