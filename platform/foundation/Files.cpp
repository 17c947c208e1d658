/*
 * Wraps POSIX file calls so that a failure comes back as a value carrying the errno text rather
 * than as an exception. Whole-file reads and replacements sit on top of small local helpers for
 * full writes, folder flushes and error messages, and the path functions work on text alone
 * without touching the disk. No state is kept between calls. Since close() and unlink() may change
 * errno, the read and write paths copy it before they clean up.
 */
#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

Failure systemFailure(std::string_view what, const std::string& path, int error) {
    return Failure{std::string(what) + " " + path + ": " + std::strerror(error)};
}

// Writes all of `data`, retrying short writes and interrupted calls.
bool writeAll(int fd, std::string_view data) {
    // write() may take fewer bytes than asked, so the view shrinks by the count taken: 10 bytes
    // with 4 written leaves 6 for the next round.
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A rename is an entry in the folder, so flushing the file alone would not make the new name
// survive a power loss.
bool fsyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<std::string> readFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure("cannot open", path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int error = errno;
        ::close(fd);
        return systemFailure("cannot read", path, error);
    }
    // open() with O_RDONLY also succeeds on a folder, so the type is checked on the open
    // descriptor before any read.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure{"not a regular file: " + path};
    }
    std::string contents;
    // The size is only a hint for the allocation; the loop reads until read() returns 0, so a file
    // that grows or shrinks meanwhile is still read to its end.
    contents.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            return systemFailure("cannot read", path, error);
        }
        if (n == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
}

Status writeFileAtomically(const std::string& path, std::string_view contents, unsigned mode) {
    const std::string folder = parentPath(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary file must share the target's folder because rename() cannot cross file
    // systems. For "a/b.json" the template is "a/.b.json.tmp-XXXXXX".
    std::string temporary = joinPath(folder, "." + name + ".tmp-XXXXXX");
    // mkostemp() overwrites the X's inside `temporary`, so the later calls name the file really
    // created.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return systemFailure("cannot create a temporary file in", folder, errno);

    // For failures while `fd` is still open: it closes the descriptor and deletes the temporary
    // file. From the close() below onwards, the steps clean up themselves, as the descriptor must
    // not be closed twice.
    auto fail = [&](std::string_view what, const std::string& subject) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Status(systemFailure(what, subject, error));
    };
    // fchmod() ignores the umask, so the file gets exactly `mode`, and it has it before any
    // contents are written.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0)
        return fail("cannot set the mode of", temporary);
    if (!writeAll(fd, contents))
        return fail("cannot write", temporary);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    if (::fsync(fd) != 0)
        return fail("cannot flush", temporary);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return systemFailure("cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return systemFailure("cannot replace", path, error);
    }
    // The rename has already happened here, so this failure means that `path` holds the new
    // contents but may not keep them after a crash.
    if (!fsyncFolder(folder))
        return systemFailure("cannot flush the folder", folder, errno);
    return Status::success();
}

Status createDirectories(const std::string& path, unsigned mode) {
    if (path.empty())
        return Failure{"cannot create a folder with an empty path"};
    // Each prefix ending before a '/' (and the whole path) in turn.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/') {
            if (::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
                return systemFailure("cannot create the folder", prefix, errno);
            }
        }
        if (end == std::string::npos)
            break;
    }
    // EEXIST is also what mkdir() reports for an existing plain file, so the final path is checked
    // to be a folder.
    if (!directoryExists(path))
        return Failure{"not a folder: " + path};
    return Status::success();
}

Status removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return systemFailure("cannot remove", path, errno);
    }
    return Status::success();
}

Status moveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return systemFailure("cannot move " + from + " to", to, errno);
    }
    return Status::success();
}

Result<std::string> moveFileAside(const std::string& path, std::string_view tag) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + "." + std::string(tag) + "-" + stamp;
    std::string target = base;
    // The first free name wins: the plain stamp, then "-2", "-3" and so on, for files set aside
    // within the same second.
    for (int n = 2; fileExists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (Status status = moveFile(path, target); !status)
        return Failure{status.error()};
    return target;
}

// "a/" and "/b" give "a/b". An empty folder returns `name` unchanged, leading slashes included.
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string result(folder);
    if (result.empty())
        return std::string(name);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (result.back() != '/')
        result += '/';
    result += name;
    return result;
}

// Trailing slashes are dropped first, so "a/b/" gives "a"; "/a" gives "/".
std::string parentPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

}  // namespace platform
