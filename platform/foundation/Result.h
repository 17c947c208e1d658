#pragma once
// Small result types for recoverable failures (files, settings, stores): nothing throws across
// our interfaces. A failure carries one line of text that says what failed and why.
//
//     Result<std::string> r = readFile(path);
//     if (!r) console(r.error());
//     return Failure{"settings: missing key \"sig\""};   // converts to any Result or Status

#include <optional>
#include <string>
#include <utility>

namespace platform {

struct Failure {
    std::string error;
};

// Success or a failure with its message.
class [[nodiscard]] Status {
  public:
    Status() = default;  // success
    Status(Failure failure) : error_(std::move(failure.error)), ok_(false) {}

    static Status success() { return {}; }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::string error_;
    bool ok_ = true;
};

// A value or a failure with its message. Reading value() of a failure is a programmer error.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }

    // The value, or `fallback` on failure.
    T valueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

    // The outcome without the value.
    Status status() const { return ok() ? Status::success() : Status(Failure{error_}); }

  private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace platform
