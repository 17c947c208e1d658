#pragma once
// A date carried inside a Value (dates read from property lists, dates in notification
// information): Value(DateObject::make(date)), then value.objectAs<DateObject>().

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {

class DateObject final : public Object {
  public:
    explicit DateObject(Date date) : date_(date) {}
    static std::shared_ptr<DateObject> make(Date date) {
        return std::make_shared<DateObject>(date);
    }

    Date date() const { return date_; }
    // The platform's form: "2011-05-31 09:46:55 +0000" (UTC).
    std::string description() const override;

    // The date a value carries; nullopt when it carries none.
    static std::optional<Date> dateFromValue(const Value& value);

  private:
    Date date_;
};

}  // namespace platform
