// POSIX implementation of the program's file access: reads that take only
// regular files and only as much as asked, and saves through a copy of a
// name of its own that keeps the replaced file's mode and group.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kw {
namespace {

// Stands in for an error number where a name leads to something other than
// a regular file.
constexpr int NOT_REGULAR = -1;
// Names tried for the copy before giving up; each is as good as new.
constexpr int TEMP_NAME_ATTEMPTS = 64;
// Permissions are checked for the effective user, who may differ from the
// real one on the terminal. The browser's file system has one user only and
// refuses the flag.
#ifdef __EMSCRIPTEN__
constexpr int ACCESS_AS_EFFECTIVE_USER = 0;
#else
constexpr int ACCESS_AS_EFFECTIVE_USER = AT_EACCESS;
#endif

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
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

std::string base_name(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dir_name(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

WriteResult failure(const std::string& path, int error) {
    std::string message = base_name(path);
    message.append(": ").append(error == NOT_REGULAR ? "not a regular file" : std::strerror(error));
    return {WriteStatus::FAILED, message};
}

WriteResult read_only(const std::string& path) {
    return {WriteStatus::READ_ONLY, base_name(path) + " is read-only"};
}

WriteResult no_safe_copy(const std::string& path, const std::string& why) {
    return {WriteStatus::NO_SAFE_COPY, base_name(path) + " cannot be saved safely here: " + why};
}

WriteResult replaced(const std::string& path) {
    return {WriteStatus::REPLACED,
            base_name(path) + " was removed or replaced by another program meanwhile"};
}

FileIdentity identity_of(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Opens a regular file without ever waiting: opening a named pipe for
// reading blocks until a writer comes, and opening a device may do
// anything, so the name is looked at first and the open itself does not
// block. O_NONBLOCK does nothing to the reads and writes of a regular file.
int open_regular(const std::string& path, int flags, struct stat& st, int& error) {
    if (::stat(path.c_str(), &st) != 0) {
        error = errno;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NOT_REGULAR;
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = NOT_REGULAR;
        ::close(fd);
        return -1;
    }
    return fd;
}

std::vector<std::uint8_t> read_up_to(int fd, std::uint64_t offset, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// The superuser passes every access check, but a file that nobody may write
// was made read-only on purpose.
bool may_write(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, ACCESS_AS_EFFECTIVE_USER) == 0;
}

constexpr std::string_view COPY_MARK = ".new-";
constexpr std::size_t COPY_SUFFIX_CHARS = 8;

// A name beside target that no earlier save or other program is likely to
// hold; the exclusive create below makes sure.
std::string temp_candidate(const std::string& target, unsigned serial) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = static_cast<std::uint64_t>(::getpid()) << 32 ^
                      static_cast<std::uint64_t>(now.tv_nsec) ^
                      static_cast<std::uint64_t>(now.tv_sec) << 20 ^ serial;
    // splitmix64, so that neighbouring inputs give unlike names.
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    constexpr std::string_view Digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = target + std::string(COPY_MARK);
    for (std::size_t i = 0; i < COPY_SUFFIX_CHARS; ++i, x /= Digits.size())
        name += Digits[x % Digits.size()];
    return name;
}

// The copy is owner-only until it is complete. Never opens an existing
// file or follows a link: a stale copy, a link planted under the name or a
// hard link to a backup stays as it is.
int create_temp(const std::string& target, unsigned& serial, std::string& temp, int& error) {
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        temp = temp_candidate(target, serial++);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// A new file belongs to the account that creates it. It takes the old
// file's owner where the system allows (the superuser only) and its group,
// so that a class sharing the folder through a group keeps its access.
bool keep_owner_and_group(int fd, const struct stat& old) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return false;
    if (mine.st_uid == old.st_uid && mine.st_gid == old.st_gid) return true;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return true;
    return mine.st_gid == old.st_gid || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

bool still_names(const std::string& path, const FileIdentity& identity) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && identity_of(st) == identity;
}

void flush_directory(const std::string& dir) {
    if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Files::Files(std::string directory)
    : directory_(directory.empty() ? std::string(".") : std::move(directory)) {}

Files::~Files() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string Files::path_of(const std::string& name) const {
    std::string exact = directory_;
    exact.append("/").append(name);
    struct stat st {};
    if (::lstat(exact.c_str(), &st) == 0) return exact;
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
    return check_readable(name).status == ReadStatus::READABLE;
}

ReadCheck Files::check_readable(const std::string& name) const {
    struct stat st {};
    int error = 0;
    const int fd = open_regular(path_of(name), O_RDONLY, st, error);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    // A dangling link or a folder on the way counts as no file at all.
    if (error == ENOENT || error == ENOTDIR) return {ReadStatus::MISSING, ""};
    return {ReadStatus::REFUSED, error == NOT_REGULAR ? "not a regular file" : std::strerror(error)};
}

std::optional<std::uint64_t> Files::size_of(const std::string& name) const {
    struct stat st {};
    if (::stat(path_of(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<FileContents> Files::read_file(const std::string& name, std::size_t max_bytes) const {
    struct stat st {};
    int error = 0;
    const int fd = open_regular(path_of(name), O_RDONLY, st, error);
    if (fd < 0) return std::nullopt;
    FileContents contents;
    contents.size_bytes = static_cast<std::uint64_t>(st.st_size);
    contents.identity = identity_of(st);
    contents.bytes = read_up_to(
        fd, 0, static_cast<std::size_t>(std::min<std::uint64_t>(contents.size_bytes, max_bytes)));
    ::close(fd);
    return contents;
}

std::optional<std::vector<std::uint8_t>> Files::read_at(const std::string& name,
                                                        std::uint64_t offset,
                                                        std::size_t size) const {
    struct stat st {};
    int error = 0;
    const int fd = open_regular(path_of(name), O_RDONLY, st, error);
    if (fd < 0) return std::nullopt;
    const auto file_bytes = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t left = offset < file_bytes ? file_bytes - offset : 0;
    auto bytes =
        read_up_to(fd, offset, static_cast<std::size_t>(std::min<std::uint64_t>(left, size)));
    ::close(fd);
    return bytes;
}

long Files::write_some(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    if (faults.write_chunk_bytes > 0) size = std::min(size, faults.write_chunk_bytes);
    if (faults.write_fails_after_bytes) {
        const std::size_t limit = *faults.write_fails_after_bytes;
        if (written_bytes_ >= limit) {
            if (faults.write_error == 0) return 0;
            errno = faults.write_error;
            return -1;
        }
        // Below the limit, which is a size_t, so the rest fits one too.
        size = std::min(size, static_cast<std::size_t>(limit - written_bytes_));
    }
    const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n > 0) written_bytes_ += static_cast<std::uint64_t>(n);
    return n;
}

// A write that takes nothing without saying why would be tried for ever;
// it counts as a failed one.
bool Files::write_fully(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                        int& error) {
    while (size > 0) {
        const long n = write_some(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

int Files::flush(int fd) {
    if (faults.flush_error != 0) return faults.flush_error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

WriteResult Files::replace(const std::string& name, std::span<const std::uint8_t> bytes,
                           const std::optional<FileIdentity>& expected) {
    written_bytes_ = 0;
    const std::string path = path_of(name);
    // Through a symbolic link the link's target is replaced, in its own
    // directory, and the link stays.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return errno == ENOENT && expected ? replaced(path) : failure(path, errno);
    const std::string target = resolved;
    std::free(resolved);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return failure(target, errno);
    if (!S_ISREG(old.st_mode)) return failure(target, NOT_REGULAR);
    const FileIdentity identity = identity_of(old);
    if (expected && *expected != identity) return replaced(path);
    if (!may_write(target, old)) return read_only(path);

    std::string temp;
    int error = faults.create_error;
    int fd = -1;
    if (error != 0) {
        temp = temp_candidate(target, temp_serial_++);
    } else {
        fd = create_temp(target, temp_serial_, temp, error);
    }
    if (fd < 0) {
        // A classroom folder may let us write the file but not create files
        // beside it.
        if (error == EACCES || error == EROFS || error == EPERM)
            return no_safe_copy(path, "the folder does not let this user make files in it (" +
                                          std::string(std::strerror(error)) + ")");
        return failure(temp, error);
    }
    const auto discard = [&](int fd_open, int err) {
        if (fd_open >= 0) ::close(fd_open);
        ::unlink(temp.c_str());
        return failure(temp, err);
    };
    if (!write_fully(fd, bytes.data(), bytes.size(), 0, error)) return discard(fd, error);
    if (faults.keep_group_fails || !keep_owner_and_group(fd, old)) {
        // A copy in another group would lock the class out.
        ::close(fd);
        ::unlink(temp.c_str());
        return no_safe_copy(path, "a new copy of it cannot be given the file's group");
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) return discard(fd, errno);
    if ((error = flush(fd)) != 0) return discard(fd, error);
    if (::close(fd) != 0) return discard(-1, errno);
    if (faults.before_commit) faults.before_commit();
    // A file that another program removed or put in place meanwhile is not
    // overwritten with what was read before.
    if (!still_names(path, identity)) {
        ::unlink(temp.c_str());
        return replaced(path);
    }
    error = faults.rename_error;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return failure(target, error);
    }
    flush_directory(dir_name(target));
    return changed(target);
}

WriteResult Files::changed(const std::string& path) const {
    if (!hooks.after_change) return {};
    const int error = hooks.after_change();
    return error == 0 ? WriteResult{} : failure(path, error);
}

WriteResult Files::can_replace(const std::string& name) const {
    const std::string path = path_of(name);
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return failure(path, errno);
    const std::string target = resolved;
    std::free(resolved);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return failure(target, errno);
    if (!S_ISREG(st.st_mode)) return failure(target, NOT_REGULAR);
    if (!may_write(target, st)) return read_only(path);
    int error = faults.create_error;
    if (error == 0 && ::faccessat(AT_FDCWD, dir_name(target).c_str(), W_OK | X_OK, ACCESS_AS_EFFECTIVE_USER) != 0)
        error = errno;
    if (error == EACCES || error == EROFS || error == EPERM)
        return no_safe_copy(path, "the folder does not let this user make files in it (" +
                                      std::string(std::strerror(error)) + ")");
    return {};
}

WriteResult Files::create_new(const std::string& name, std::span<const std::uint8_t> bytes,
                              bool owner_only) {
    written_bytes_ = 0;
    std::string path = directory_;
    path.append("/").append(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          owner_only ? 0600 : 0644);
    if (fd < 0) return failure(path, errno);
    int error = 0;
    bool ok = write_fully(fd, bytes.data(), bytes.size(), 0, error);
    if (ok && (error = flush(fd)) != 0) ok = false;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(path.c_str());
        return failure(path, error);
    }
    return changed(path);
}

namespace {

// The lock file, opened for writing where this user may, else for reading,
// which is enough for flock; made when missing. Never a link or anything
// but a regular file, so that a name planted in the folder cannot lead the
// lock elsewhere or hold the program in its open call.
int open_lock_file(const std::string& path, const std::string& guarded_path) {
    struct stat st {};
    int error = 0;
    for (const int flags : {O_RDWR, O_RDONLY}) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) return -1;
        const int fd = open_regular(path, flags | O_NOFOLLOW, st, error);
        if (fd >= 0) return fd;
        if (error != EACCES) break;
    }
    if (error != ENOENT) return -1;
    struct stat guarded {};
    if (::stat(guarded_path.c_str(), &guarded) != 0) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    keep_owner_and_group(fd, guarded);
    ::fchmod(fd, guarded.st_mode & 0666);
    return fd;
}

}  // namespace

LockStatus Files::lock_installation(const std::string& lock_name, const std::string& guarded_name) {
    if (lock_fd_ >= 0) return LockStatus::LOCKED;
    if (hooks.held_elsewhere && hooks.held_elsewhere()) return LockStatus::HELD_ELSEWHERE;
    const std::string guarded_path = path_of(guarded_name);
    int fd = open_lock_file(path_of(lock_name), guarded_path);
    if (fd < 0) {
        // A folder in which nothing may be made: the guarded file cannot be
        // replaced there either, so its own inode stays the same and can
        // carry the lock.
        struct stat st {};
        int error = 0;
        fd = open_regular(guarded_path, O_RDONLY, st, error);
        if (fd < 0) return LockStatus::UNAVAILABLE;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? LockStatus::HELD_ELSEWHERE : LockStatus::UNAVAILABLE;
    }
    lock_fd_ = fd;
    return LockStatus::LOCKED;
}

int Files::remove_stale_copies(const std::string& name) {
    const std::string stem = base_name(path_of(name)) + std::string(COPY_MARK);
    const auto is_copy_name = [&](const std::string& entry) {
        if (entry.size() != stem.size() + COPY_SUFFIX_CHARS || !entry.starts_with(stem)) return false;
        return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(stem.size()), entry.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ||
                                               (c >= 'a' && c <= 'z'); });
    };
    std::vector<std::string> stale;
    if (DIR* dir = ::opendir(directory_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (is_copy_name(entry->d_name)) stale.push_back(directory_ + "/" + entry->d_name);
        }
        ::closedir(dir);
    }
    int removed = 0;
    for (const std::string& path : stale) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

WriteResult Files::remove(const std::string& name) {
    const std::string path = path_of(name);
    if (::unlink(path.c_str()) != 0) return failure(path, errno);
    return changed(path);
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
