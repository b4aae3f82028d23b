// POSIX implementation of the program's file access.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kw {
namespace {

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Without regard to case; names that differ only in case in byte order.
bool sorts_before(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool ends_with_ci(const std::string& name, const std::string& suffix) {
    return name.size() >= suffix.size() &&
           same_name(name.substr(name.size() - suffix.size()), suffix);
}

WriteResult failure(const std::string& what, int error) {
    std::string message = what;
    message.append(": ").append(std::strerror(error));
    return {WriteStatus::FAILED, message};
}

bool write_fully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string base_name(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Files::Files(std::string directory) : directory_(std::move(directory)) {
    if (directory_.empty()) directory_ = ".";
}

std::string Files::path_of(const std::string& name) const {
    std::string exact = directory_;
    exact.append("/").append(name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    std::string found;
    if (DIR* dir = ::opendir(directory_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (same_name(entry->d_name, name)) {
                found = directory_;
                found.append("/").append(entry->d_name);
                break;
            }
        }
        ::closedir(dir);
    }
    return found.empty() ? exact : found;
}

bool Files::exists(const std::string& name) const {
    struct stat st {};
    return ::stat(path_of(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::can_read(const std::string& name) const {
    const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

std::optional<std::uint64_t> Files::size_of(const std::string& name) const {
    struct stat st {};
    if (::stat(path_of(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::vector<std::uint8_t>> Files::read_at(const std::string& name,
                                                        std::uint64_t offset,
                                                        std::size_t size) const {
    const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got,
                                  static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Files::read_all(const std::string& name) const {
    const auto size = size_of(name);
    if (!size) return std::nullopt;
    return read_at(name, 0, static_cast<std::size_t>(*size));
}

WriteResult Files::write_in_place(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (faults.fail_in_place) return failure(base_name(path), EIO);
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return failure(base_name(path), errno);
    std::vector<std::uint8_t> old(bytes.size());
    const ssize_t got = ::pread(fd, old.data(), old.size(), 0);
    bool ok = got >= 0;
    // Only the blocks that changed are written, as the program always has.
    std::size_t i = 0;
    while (ok && i < bytes.size()) {
        if (static_cast<ssize_t>(i) < got && old[i] == bytes[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < bytes.size() && !(static_cast<ssize_t>(j) < got && old[j] == bytes[j])) ++j;
        if (::pwrite(fd, bytes.data() + i, j - i, static_cast<off_t>(i)) != static_cast<ssize_t>(j - i)) ok = false;
        i = j;
    }
    const int error = errno;
    if (ok && ::fsync(fd) != 0) ok = false;
    ::close(fd);
    if (!ok) return failure(base_name(path), error);
    return {};
}

WriteResult Files::replace(const std::string& name, std::span<const std::uint8_t> bytes, bool owner_only) {
    const std::string path = path_of(name);
    std::string temp = path;
    temp.append(".new");
    const mode_t mode = owner_only ? 0600 : 0644;
    const int fd = faults.fail_temp_write
                       ? -1
                       : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = faults.fail_temp_write ? EACCES : errno;
        // A classroom folder may let us write the file but not create files
        // beside it: then write in place and flush.
        if ((error == EACCES || error == EROFS || error == EPERM) && ::access(path.c_str(), W_OK) == 0)
            return write_in_place(path, bytes);
        return failure(base_name(path), error);
    }
    bool ok = write_fully(fd, bytes.data(), bytes.size());
    int error = errno;
    if (ok && owner_only && ::fchmod(fd, 0600) != 0) ok = false;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    ::close(fd);
    if (ok && faults.fail_rename) return failure(base_name(path), EIO);
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(base_name(path), error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return failure(base_name(path), error);
    }
    if (const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

WriteResult Files::create_new(const std::string& name, std::span<const std::uint8_t> bytes, bool owner_only) {
    std::string path = directory_;
    path.append("/").append(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, owner_only ? 0600 : 0644);
    if (fd < 0) return failure(name, errno);
    bool ok = write_fully(fd, bytes.data(), bytes.size());
    const int error = errno;
    if (ok && ::fsync(fd) != 0) ok = false;
    ::close(fd);
    if (!ok) {
        ::unlink(path.c_str());
        return failure(name, error);
    }
    return {};
}

WriteResult Files::rewrite(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string path = path_of(name);
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) return failure(name, errno);
    if (!S_ISREG(before.st_mode)) return failure(name, EINVAL);
    // mkostemp creates the file exclusively: whatever stands under any
    // name, link or not, is never opened or truncated.
    std::string temp = directory_;
    temp.append("/.kw-rewrite-XXXXXX");
    const int fd = faults.fail_temp_write ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failure(name, faults.fail_temp_write ? EACCES : errno);
    bool ok = write_fully(fd, bytes.data(), bytes.size());
    int error = errno;
    if (ok && ::fchmod(fd, before.st_mode & 07777) != 0) {
        ok = false;
        error = errno;
    }
    // Keeping the group is not always allowed; the permissions are what matter.
    [[maybe_unused]] const bool group_kept = ::fchown(fd, static_cast<uid_t>(-1), before.st_gid) == 0;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The file removed or replaced meanwhile is not brought back.
    struct stat now {};
    if (ok && (::stat(path.c_str(), &now) != 0 || now.st_ino != before.st_ino || now.st_dev != before.st_dev)) {
        ok = false;
        error = ENOENT;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(name, error);
    }
    if (const int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

WriteResult Files::remove(const std::string& name) {
    if (::unlink(path_of(name).c_str()) != 0) return failure(name, errno);
    return {};
}

std::vector<std::string> Files::list_with_suffix(const std::string& suffix) const {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(directory_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string entry_name = entry->d_name;
            if (ends_with_ci(entry_name, suffix) && exists(entry_name)) names.push_back(entry_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end(), sorts_before);
    return names;
}

}  // namespace kw
