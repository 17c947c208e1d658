#pragma once
// An ordered list of HTTP header fields. Names are looked up without regard to case, as HTTP
// defines them; the names and values keep the spelling they were added with.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class HttpHeaders final {
  public:
    using Field = std::pair<std::string, std::string>;

    // Appends a field, also when one of that name exists (answers may repeat Set-Cookie).
    void add(std::string name, std::string value);
    // Replaces every field of that name by one field at the first one's place, or appends it.
    void set(std::string name, std::string value);
    // Removes every field of that name; answers whether there was one.
    bool remove(std::string_view name);
    void clear() { fields_.clear(); }

    bool contains(std::string_view name) const;
    // The value of the first field of that name, or "" when there is none.
    std::string value(std::string_view name) const;
    // The first field's value, or nullptr when there is none.
    const std::string* find(std::string_view name) const;

    const std::vector<Field>& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

  private:
    std::vector<Field> fields_;
};

// ASCII comparison without case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
