#pragma once
// Secrets in one JSON object file, <folder>/tokens.json, where no Secret Service runs.
//
// The folder is kept at mode 0700 and the file at 0600 (owner only); looser modes found on
// disk are tightened with a console line. Every write replaces the file atomically. A file that
// is not a JSON object is moved aside ("tokens.json.corrupt-<time>") with a console line and
// the store starts empty. The file is read on every lookup, so two stores on one folder agree.

#include <mutex>
#include <string>

#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Value.h"

namespace platform {

class FileSecretStore final : public SecretStore {
  public:
    explicit FileSecretStore(std::string folder);

    Status setSecret(std::string_view value, std::string_view key) override;
    std::optional<std::string> secretForKey(std::string_view key) override;
    Status removeSecretForKey(std::string_view key) override;
    std::string_view kind() const override { return "file"; }

    const std::string& path() const { return path_; }

  private:
    Status prepareFolderLocked();
    Result<Dictionary> loadLocked();
    Status saveLocked(const Dictionary& entries);

    const std::string folder_;
    const std::string path_;
    std::mutex mutex_;
};

}  // namespace platform
