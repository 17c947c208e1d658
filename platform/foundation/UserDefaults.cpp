/*
 * Keeps a dictionary in memory and mirrors it to a JSON file. The typed setters wrap their
 * argument in a Value and go through setObject to replaceLocked, which checks that the whole
 * dictionary serializes, swaps it in and saves it. The typed getters take a copy through
 * objectForKey and convert it after the lock is released. The methods ending in Locked expect the
 * caller to hold mutex_, which is not recursive, so they must not call the public methods that
 * lock it.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace platform {

namespace {

// Guards only the pointer below; each store has its own mutex for its entries.
std::mutex standardMutex;
std::shared_ptr<UserDefaults> standardDefaults;

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standardUserDefaults() {
    std::lock_guard lock(standardMutex);
    if (!standardDefaults) {
        // The load runs with standardMutex held, so two first callers cannot open two stores on
        // the same file.
        standardDefaults =
            withFile(joinPath(AppFolders::current().configDirectory(), "defaults.json"));
    }
    return standardDefaults;
}

void UserDefaults::setStandardUserDefaults(std::shared_ptr<UserDefaults> defaults) {
    std::lock_guard lock(standardMutex);
    // Code that already holds the previous store keeps using it; only later calls to
    // standardUserDefaults see this one.
    standardDefaults = std::move(defaults);
}

std::shared_ptr<UserDefaults> UserDefaults::inMemory() {
    // The empty path marks a store without a file; load and saveLocked both test for it.
    return std::make_shared<UserDefaults>(std::string());
}

std::shared_ptr<UserDefaults> UserDefaults::withFile(std::string path) {
    auto defaults = std::make_shared<UserDefaults>(std::move(path));
    // The constructor only records the path, so a store built without this call starts empty even
    // when its file exists.
    defaults->load();
    return defaults;
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {}

void UserDefaults::load() {
    if (path_.empty() || !fileExists(path_))
        return;
    Result<std::string> contents = readFile(path_);
    if (!contents) {
        console("user defaults: " + contents.error());
        return;
    }
    JsonParseResult parsed = parseJson(*contents);
    if (parsed.ok() && parsed.value.isDictionary()) {
        // Reading and parsing are finished by now, so the lock covers just the assignment.
        std::lock_guard lock(mutex_);
        entries_ = parsed.value.dictionary();
        return;
    }
    // Two cases arrive here: text that does not parse, and valid JSON of another kind, such as a
    // list.
    const std::string reason = parsed.ok() ? "not a JSON object" : parsed.error;
    // The next save writes to path_, so the unreadable contents are moved out of its way first.
    Result<std::string> aside = moveFileAside(path_, "corrupt");
    if (aside) {
        console("user defaults: " + path_ + " is unreadable (" + reason + "); moved aside to " +
                *aside + ", starting empty");
    } else {
        console("user defaults: " + path_ + " is unreadable (" + reason + "), starting empty; " +
                aside.error());
    }
}

Status UserDefaults::saveLocked(const std::string& json) {
    if (path_.empty()) {
        dirty_ = false;
        return Status::success();
    }
    // An early return here or below leaves dirty_ set, which is what makes synchronize() try
    // again.
    if (Status status = createDirectories(parentPath(path_), 0700); !status)
        return status;
    if (Status status = writeFileAtomically(path_, json, 0600); !status)
        return status;
    dirty_ = false;
    return Status::success();
}

bool UserDefaults::replaceLocked(std::string_view key, Value value) {
    // The change is made on a copy, so a refused value leaves entries_ untouched. Each change
    // therefore costs a copy and a serialization of the whole dictionary.
    Dictionary updated = entries_;
    if (value.isNil()) {
        // Removing a key that is not there counts as success and writes nothing.
        if (!updated.remove(key))
            return true;
    } else {
        updated.set(std::string(key), std::move(value));
    }
    // Only what JSON can hold is kept, so the file always says what the store says.
    std::optional<std::string> json = writeJson(Value(updated));
    if (!json) {
        console("user defaults: the value for \"" + std::string(key) +
                "\" cannot be stored (not a JSON value)");
        return false;
    }
    // Memory changes before the file does and is not rolled back when the save fails. True
    // therefore means the value was accepted, not that it reached the disk.
    entries_ = std::move(updated);
    dirty_ = true;
    if (Status status = saveLocked(*json); !status) {
        console("user defaults: " + status.error() + "; will retry");
    }
    return true;
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The lookup yields a reference into entries_; returning by value copies it while the lock is
    // still held.
    return entries_[key];
}

bool UserDefaults::setObject(Value value, std::string_view key) {
    std::lock_guard lock(mutex_);
    return replaceLocked(key, std::move(value));
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    replaceLocked(key, Value());
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (value.isText())
        return value.text();
    // Bools are left out, although isNumber() counts them, so a stored true answers nullopt.
    if (value.isInteger() || value.isDouble())
        return value.description();
    return std::nullopt;
}

Value UserDefaults::numberForKey(std::string_view key) const {
    Value value = objectForKey(key);
    // No text is converted: "12" answers nil here, while integerForKey reads it as 12.
    return value.isNumber() ? value : Value();
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    // A missing key reads as nil and so gives 0, the same as a stored 0; objectForKey tells them
    // apart.
    return objectForKey(key).longLongValue();
}

float UserDefaults::floatForKey(std::string_view key) const {
    return objectForKey(key).floatValue();
}

double UserDefaults::doubleForKey(std::string_view key) const {
    return objectForKey(key).doubleValue();
}

bool UserDefaults::boolForKey(std::string_view key) const {
    return objectForKey(key).boolValue();
}

std::optional<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (!value.isDictionary())
        return std::nullopt;
    return value.dictionary();
}

std::optional<double> UserDefaults::dateForKey(std::string_view key) const {
    Value value = objectForKey(key);
    // Testing the two kinds instead of isNumber() keeps a stored true from reading as one second
    // after 1970.
    if (!value.isInteger() && !value.isDouble())
        return std::nullopt;
    return value.doubleValue();
}

bool UserDefaults::setString(std::string value, std::string_view key) {
    return setObject(Value(std::move(value)), key);
}

bool UserDefaults::setInteger(std::int64_t value, std::string_view key) {
    return setObject(Value(static_cast<long long>(value)), key);
}

bool UserDefaults::setFloat(float value, std::string_view key) {
    // Widening to double is exact, so 0.1f is kept as about 0.100000001490116, which is what
    // doubleForKey then sees.
    return setObject(Value(static_cast<double>(value)), key);
}

bool UserDefaults::setDouble(double value, std::string_view key) {
    return setObject(Value(value), key);
}

bool UserDefaults::setBool(bool value, std::string_view key) {
    return setObject(Value(value), key);
}

bool UserDefaults::setDictionary(Dictionary value, std::string_view key) {
    return setObject(Value(std::move(value)), key);
}

bool UserDefaults::setDate(double secondsSince1970, std::string_view key) {
    return setObject(Value(secondsSince1970), key);
}

Status UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    // replaceLocked saves every change itself, so the flag is still set here only after a failed
    // save.
    if (!dirty_)
        return Status::success();
    std::optional<std::string> json = writeJson(Value(entries_));
    if (!json)
        return Failure{"user defaults: the entries cannot be written as JSON"};
    return saveLocked(*json);
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace platform
