#pragma once
// The user defaults: a small persistent dictionary of the app's user state, keyed by text.
//
// A file-backed store keeps its entries in one JSON object file (the standard store:
// <config>/defaults.json). Every change is written through at once, atomically (a crash
// mid-write leaves the previous file), so nothing set is lost when the process dies; a write
// that fails is retried by the next change or by synchronize(). A file that is not a JSON
// object is moved aside as "defaults.json.corrupt-<time>" with a console line, and the store
// starts empty. The in-memory store (tests) has no file.
//
// Values are what JSON holds: texts, numbers, bools, null, lists and dictionaries of them;
// setting anything else (bytes, shared objects, non-finite numbers, nesting past the JSON
// limit) is refused with a console line and changes nothing. Setting nil removes the key.
// Dates are stored as seconds since 1970. Main-thread use; a mutex guards the state anyway.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

namespace platform {

class UserDefaults final {
  public:
    // The process's store; opened on first use from the current app folders unless one was
    // installed with setStandardUserDefaults.
    static std::shared_ptr<UserDefaults> standardUserDefaults();
    // Installs `defaults` as the standard store (tests: inMemory()); nullptr goes back to the
    // file of the current app folders on next use.
    static void setStandardUserDefaults(std::shared_ptr<UserDefaults> defaults);

    static std::shared_ptr<UserDefaults> inMemory();
    // Loads `path` now (a missing file is an empty store).
    static std::shared_ptr<UserDefaults> withFile(std::string path);

    Value objectForKey(std::string_view key) const;
    // Nil removes the key; answers false when the value cannot be stored.
    bool setObject(Value value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // A text as it is, a number in its decimal form; nullopt for anything else or no entry.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // The entry when it is a number (bool, integer or double), else nil.
    Value numberForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;  // numbers and leading-number texts
    float floatForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    std::optional<Dictionary> dictionaryForKey(std::string_view key) const;
    // Seconds since 1970, when the entry is a number.
    std::optional<double> dateForKey(std::string_view key) const;

    bool setString(std::string value, std::string_view key);
    bool setInteger(std::int64_t value, std::string_view key);
    bool setFloat(float value, std::string_view key);
    bool setDouble(double value, std::string_view key);
    bool setBool(bool value, std::string_view key);
    bool setDictionary(Dictionary value, std::string_view key);
    bool setDate(double secondsSince1970, std::string_view key);

    // Writes pending changes (those whose write failed); success when the file is current.
    Status synchronize();

    Dictionary dictionaryRepresentation() const;
    // Empty for the in-memory store.
    const std::string& path() const { return path_; }

    explicit UserDefaults(std::string path);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

  private:
    void load();
    Status saveLocked(const std::string& json);
    bool replaceLocked(std::string_view key, Value value);

    const std::string path_;
    mutable std::mutex mutex_;
    Dictionary entries_;
    bool dirty_ = false;
};

}  // namespace platform
