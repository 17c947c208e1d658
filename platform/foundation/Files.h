#pragma once
// Small file helpers over POSIX calls. Paths are UTF-8 texts; every failure is a Status or
// Result whose message names the path and the system's reason.

#include <string>
#include <string_view>

#include "platform/foundation/Result.h"

namespace platform {

// True when something (file, folder, link target) exists at `path`.
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

// The whole contents of a regular file.
Result<std::string> readFile(const std::string& path);

// Replaces `path` with `contents` so that a crash at any moment leaves either the old or the
// new file, never a partial one: a temporary file in the same folder is written, flushed to
// disk, given `mode` and renamed over `path`, and the folder itself is flushed.
Status writeFileAtomically(const std::string& path, std::string_view contents,
                           unsigned mode = 0644);

// Creates `path` and any missing parent folders (new folders get `mode`, less the umask).
// An existing folder is success; an existing non-folder is a failure.
Status createDirectories(const std::string& path, unsigned mode = 0755);

// Removes a file; a missing file is success.
Status removeFile(const std::string& path);

// Renames `from` to `to`, replacing `to`.
Status moveFile(const std::string& from, const std::string& to);

// Moves a damaged file out of the way, beside itself, as "<path>.<tag>-<UTC time>" (with a
// counter when that name is taken); answers the new path.
Result<std::string> moveFileAside(const std::string& path, std::string_view tag);

// `folder` + "/" + `name` (no doubled slash).
std::string joinPath(std::string_view folder, std::string_view name);
// The folder part of `path` ("." when there is none).
std::string parentPath(std::string_view path);

}  // namespace platform
