/*
 * Keeps secrets as one JSON object in a file under the given folder. Each public call takes the
 * mutex and reads the file again, and a change writes the whole object back, so no entries are
 * cached between calls. The methods ending in Locked expect the mutex to be held already. A file
 * that cannot be read stops a change, while one that does not parse is moved aside and the store
 * goes on empty.
 */
#include "platform/foundation/FileSecretStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace platform {

namespace {

// The mask drops the file type bits that stat puts in the mode: 0100644 prints as 0644.
std::string octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

// Takes group and other permissions away from `path` when it has any.
void tightenMode(const std::string& path, unsigned wanted) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 077) == 0)
        return;
    if (::chmod(path.c_str(), wanted) == 0) {
        console("secret store: " + path + " had mode " + octal(st.st_mode) + "; set to " +
                octal(wanted));
    } else {
        console("secret store: " + path + " has mode " + octal(st.st_mode) +
                " and cannot be changed: " + std::strerror(errno));
    }
}

}  // namespace

FileSecretStore::FileSecretStore(std::string folder)
    : folder_(std::move(folder)), path_(joinPath(folder_, "tokens.json")) {}

Status FileSecretStore::prepareFolderLocked() {
    if (Status status = createDirectories(folder_, 0700); !status) {
        return Failure{"secret store: " + status.error()};
    }
    tightenMode(folder_, 0700);
    return Status::success();
}

Result<Dictionary> FileSecretStore::loadLocked() {
    // A missing file is an empty store, so the first setSecret() has something to add to.
    if (!fileExists(path_))
        return Dictionary{};
    tightenMode(folder_, 0700);
    tightenMode(path_, 0600);
    Result<std::string> contents = readFile(path_);
    if (!contents)
        return Failure{"secret store: " + contents.error()};
    JsonParseResult parsed = parseJson(*contents);
    if (parsed.ok() && parsed.value.isDictionary())
        return parsed.value.dictionary();

    const std::string reason = parsed.ok() ? "not a JSON object" : parsed.error;
    // The damaged file is kept under another name, since the next save would replace it. When the
    // move fails the load fails too, and nothing is written over it.
    Result<std::string> aside = moveFileAside(path_, "corrupt");
    if (!aside)
        return Failure{"secret store: " + path_ + " is unreadable; " + aside.error()};
    console("secret store: " + path_ + " is unreadable (" + reason + "); moved aside to " + *aside +
            ", starting empty");
    return Dictionary{};
}

Status FileSecretStore::saveLocked(const Dictionary& entries) {
    if (Status status = prepareFolderLocked(); !status)
        return status;
    std::optional<std::string> json = writeJson(Value(entries));
    // Nothing has been written yet, so the file keeps its old entries.
    if (!json)
        return Failure{"secret store: a secret is not valid UTF-8 text"};
    if (Status status = writeFileAtomically(path_, *json, 0600); !status) {
        return Failure{"secret store: " + status.error()};
    }
    return Status::success();
}

Status FileSecretStore::setSecret(std::string_view value, std::string_view key) {
    std::lock_guard lock(mutex_);
    Result<Dictionary> entries = loadLocked();
    if (!entries)
        return entries.status();  // never replace a file we could not read
    entries->set(std::string(key), Value(value));
    return saveLocked(*entries);
}

std::optional<std::string> FileSecretStore::secretForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    Result<Dictionary> entries = loadLocked();
    if (!entries) {
        // The result has no room for a reason, so it goes to the console and the caller sees the
        // same nullopt as for a missing key.
        console(entries.error());
        return std::nullopt;
    }
    const Value& value = (*entries)[key];
    if (!value.isText())
        return std::nullopt;
    return value.text();
}

Status FileSecretStore::removeSecretForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    Result<Dictionary> entries = loadLocked();
    if (!entries)
        return entries.status();
    // An absent key is already the wanted state and needs no write.
    if (!entries->remove(key))
        return Status::success();
    return saveLocked(*entries);
}

}  // namespace platform
