// parseJson: nlohmann's SAX parser feeding Value containers directly (no intermediate tree).
#include <nlohmann/json.hpp>

#include <vector>

#include "platform/foundation/Json.h"

namespace platform {

namespace {

// Receives the parser's events and keeps one Frame for each array or object still open. A finished
// value goes through add() into the innermost frame, or becomes the root when none is open.
// Returning false from an event stops the parse.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
  public:
    using json = nlohmann::json;

    bool null() override { return add(Value::null()); }
    bool boolean(bool b) override { return add(Value(b)); }
    bool number_integer(json::number_integer_t i) override {
        return add(Value(static_cast<long long>(i)));
    }
    // The parser reports non-negative integers here and only negative ones through number_integer.
    bool number_unsigned(json::number_unsigned_t u) override {
        return add(Value(static_cast<unsigned long long>(u)));
    }
    bool number_float(json::number_float_t d, const json::string_t&) override {
        return add(Value(static_cast<double>(d)));
    }
    bool string(json::string_t& s) override { return add(Value(std::move(s))); }
    bool binary(json::binary_t&) override { return add(Value::null()); }

    bool start_object(std::size_t) override { return open(Frame::Kind::Object); }
    bool key(json::string_t& k) override {
        // The key waits in the object's own frame, so it is still there after a nested container
        // has been opened, filled and popped above it.
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() override {
        Frame f = std::move(stack_.back());
        // The frame is popped before add(), so that the finished object lands in its parent and
        // not in itself.
        stack_.pop_back();
        return add(Value(Dictionary(std::move(f.entries))));
    }
    bool start_array(std::size_t) override { return open(Frame::Kind::Array); }
    bool end_array() override {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        return add(Value(std::move(f.items)));
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        error_ = ex.what();
        return false;
    }

    std::string error() const { return error_; }
    Value take() { return std::move(root_); }

  private:
    struct Frame {
        enum class Kind { Array, Object } kind;
        List items;
        std::vector<Dictionary::Entry> entries;
        std::string key;
    };

    bool open(Frame::Kind kind) {
        // With 512 frames open the next container is refused. The message is set here because
        // stopping the parse this way does not call parse_error.
        if (stack_.size() >= static_cast<std::size_t>(kJsonMaxDepth)) {
            error_ = "nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels";
            return false;
        }
        stack_.push_back(Frame{kind, {}, {}, {}});
        return true;
    }

    // For {"a":[1]}, 1 joins the array's items; at the array's end the list is added to the
    // object's frame under the waiting key "a"; at the object's end the dictionary becomes the
    // root.
    bool add(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
        } else if (Frame& top = stack_.back(); top.kind == Frame::Kind::Array) {
            top.items.push_back(std::move(v));
        } else {
            top.entries.emplace_back(std::move(top.key), std::move(v));
            top.key.clear();
        }
        return true;
    }

    std::vector<Frame> stack_;
    Value root_;
    std::string error_;
};

}  // namespace

JsonParseResult parseJson(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    // Syntax errors arrive through parse_error; this catch turns anything thrown during the parse
    // into a failed result as well.
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        return {Value(), std::string("JSON: ") + ex.what()};
    }
    if (!ok) {
        std::string message = builder.error();
        return {Value(), message.empty() ? std::string("invalid JSON text") : message};
    }
    return {builder.take(), {}};
}

}  // namespace platform
