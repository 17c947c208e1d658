#pragma once
// Universally unique identifiers (RFC 4122), random version 4, in the platform's text form:
// 36 characters, upper-case hexadecimal digits in groups 8-4-4-4-12 joined by "-".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Uuid final {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    static Uuid random();  // from the cryptographic generator
    // Either case is read; nullopt for anything but the 36-character form.
    static std::optional<Uuid> fromString(std::string_view text);

    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}
    const Bytes& bytes() const { return bytes_; }
    std::string uuidString() const;  // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"

    bool operator==(const Uuid&) const = default;

  private:
    Bytes bytes_;
};

// A new random UUID's text.
std::string createUuidString();

}  // namespace platform
