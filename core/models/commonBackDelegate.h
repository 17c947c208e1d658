#pragma once
// The screens' callback interfaces: a feature data model calls its screen back with three
// values, code (the answer's "error" as it came), message and data, through one of these.
// A screen adopts the interface of the model it asks; values are nil when the request brought
// no answer (not JSON, or failed on its way).

#include "platform/foundation/Value.h"

namespace core {

class commonBackDelegate {
  public:
    virtual ~commonBackDelegate() = default;
    virtual void doFinished(const platform::Value& code, const platform::Value& message,
                            const platform::Value& data) = 0;
};

// The album list of the district impression.
class albumDelegate {
  public:
    virtual ~albumDelegate() = default;
    virtual void albumdoFinished(const platform::Value& code, const platform::Value& message,
                                 const platform::Value& data) = 0;
};

// The photos of one album.
class secondAlbumDelegate {
  public:
    virtual ~secondAlbumDelegate() = default;
    virtual void secondAlbumdoFinished(const platform::Value& code, const platform::Value& message,
                                       const platform::Value& data) = 0;
};

// The videos of the district impression.
class newImpressionTopBackDelegate {
  public:
    virtual ~newImpressionTopBackDelegate() = default;
    virtual void newImpressionTopdoFinished(const platform::Value& code,
                                            const platform::Value& message,
                                            const platform::Value& data) = 0;
};

// The top news of the news centre.
class newsTopBackDelegate {
  public:
    virtual ~newsTopBackDelegate() = default;
    virtual void newsTopdoFinished(const platform::Value& code, const platform::Value& message,
                                   const platform::Value& data) = 0;
};

// The menu list model's receiver: the answer code as a number, no message, the whole answer.
class ListModelBackDelegate {
  public:
    virtual ~ListModelBackDelegate() = default;
    virtual void ListModeldoFinished(const platform::Value& code, const platform::Value& message,
                                     const platform::Value& data) = 0;
};

}  // namespace core
