// POSIX implementation of the program's file access: reads that take only
// regular files and only as much as asked, and saves through a copy of a
// name of its own that keeps the replaced file's mode and group.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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
           same_file_name(name.substr(name.size() - suffix.size()), suffix);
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
FileDescriptor open_regular(const std::string& path, int flags, struct stat& st, int& error) {
    if (::stat(path.c_str(), &st) != 0) {
        error = errno;
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        error = NOT_REGULAR;
        return {};
    }
    FileDescriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        error = errno;
        return {};
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = NOT_REGULAR;
        return {};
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
FileDescriptor create_temp(const std::string& target, unsigned& serial, std::string& temp,
                           int& error) {
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        temp = temp_candidate(target, serial++);
        FileDescriptor fd(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd) return fd;
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
    error = EEXIST;
    return {};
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
    if (const FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); fd)
        ::fsync(fd.get());
}

// A folder that lets this user write a file but not make one beside it
// answers the copy's creation with one of these.
bool folder_refuses_copies(int error) { return error == EACCES || error == EROFS || error == EPERM; }

WriteResult no_room_for_copy(const std::string& path, int error) {
    return no_safe_copy(path, "the folder does not let this user make files in it (" +
                                  std::string(std::strerror(error)) + ")");
}

std::optional<std::string> real_path(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

bool inside(const std::string& folder, const std::string& path) {
    return path.size() > folder.size() && path.starts_with(folder) &&
           (folder.ends_with('/') || path[folder.size()] == '/');
}

// Whether this account may give a file of its own that group: as its
// owner it must belong to the group, unless it is the superuser.
bool may_give_group(gid_t group) {
    if (::geteuid() == 0 || ::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// What a save would replace: the name in the folder and, a link followed,
// the file itself.
struct SaveTarget {
    std::string path;
    std::string target;
    struct stat st {};
};

// The checks every save makes before it writes anything, which the start
// makes too without writing: the name leads to a regular file inside the
// folder, the one expected where one is, that this user may write and
// whose copy the folder would let this user put in its place with its
// group.
WriteResult check_save_target(const std::string& folder, const std::string& path,
                              const std::optional<FileIdentity>& expected, SaveTarget& found) {
    found.path = path;
    const auto target = real_path(path);
    if (!target) return errno == ENOENT && expected ? replaced(path) : failure(path, errno);
    found.target = *target;
    const auto real_folder = real_path(folder);
    if (!real_folder) return failure(folder, errno);
    if (!inside(*real_folder, found.target))
        return {WriteStatus::FAILED, base_name(path) +
                                         " leads to a file outside this folder, which the "
                                         "program does not write"};
    if (::stat(found.target.c_str(), &found.st) != 0) return failure(found.target, errno);
    if (!S_ISREG(found.st.st_mode)) return failure(found.target, NOT_REGULAR);
    if (expected && *expected != identity_of(found.st)) return replaced(path);
    if (!may_write(found.target, found.st)) return read_only(path);
    struct stat dir {};
    if (::stat(dir_name(found.target).c_str(), &dir) != 0)
        return failure(dir_name(found.target), errno);
    // In a sticky folder only the file's owner, the folder's owner and the
    // superuser may put another file in its place.
    const uid_t me = ::geteuid();
    if ((dir.st_mode & S_ISVTX) != 0 && me != 0 && found.st.st_uid != me && dir.st_uid != me)
        return no_safe_copy(path,
                            "the folder is sticky and the file belongs to another user, who "
                            "alone may put a new copy in its place");
    // The copy takes the folder's group in a setgid folder, else this
    // user's; any other group it must be given.
    const gid_t copy_group = (dir.st_mode & S_ISGID) != 0 ? dir.st_gid : ::getegid();
    if (copy_group != found.st.st_gid && !may_give_group(found.st.st_gid))
        return no_safe_copy(path, "a new copy of it cannot be given the file's group");
    return {};
}

// The lock file still stands under its name: removed or replaced, a copy
// started since holds a lock of its own and this one keeps nobody out.
bool lock_still_named(const std::string& path, const FileIdentity& identity) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && identity_of(st) == identity;
}

}  // namespace

bool same_file_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int FileDescriptor::close() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
}

void FileDescriptor::reset() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

Files::Files(std::string directory)
    : directory_(directory.empty() ? std::string(".") : std::move(directory)) {
    ::signal(SIGXFSZ, SIG_IGN);
}

std::string Files::path_of(const std::string& name) const {
    std::string exact = directory_;
    exact.append("/").append(name);
    struct stat st {};
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    std::string found;
    if (DIR* dir = ::opendir(directory_.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (same_file_name(entry->d_name, name)) {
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
    if (open_regular(path_of(name), O_RDONLY, st, error)) return {};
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
    const FileDescriptor fd = open_regular(path_of(name), O_RDONLY, st, error);
    if (!fd) return std::nullopt;
    FileContents contents;
    contents.size_bytes = static_cast<std::uint64_t>(st.st_size);
    contents.identity = identity_of(st);
    contents.bytes = read_up_to(
        fd.get(), 0,
        static_cast<std::size_t>(std::min<std::uint64_t>(contents.size_bytes, max_bytes)));
    return contents;
}

std::optional<std::vector<std::uint8_t>> Files::read_at(const std::string& name,
                                                        std::uint64_t offset,
                                                        std::size_t size) const {
    struct stat st {};
    int error = 0;
    const FileDescriptor fd = open_regular(path_of(name), O_RDONLY, st, error);
    if (!fd) return std::nullopt;
    const auto file_bytes = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t left = offset < file_bytes ? file_bytes - offset : 0;
    return read_up_to(fd.get(), offset,
                      static_cast<std::size_t>(std::min<std::uint64_t>(left, size)));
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
    // Through a symbolic link the link's target is replaced, in its own
    // directory, and the link stays.
    SaveTarget found;
    if (WriteResult checked = check_save_target(directory_, path_of(name), expected, found);
        !checked.ok())
        return checked;
    if (!lock_path_.empty() && !lock_still_named(lock_path_, lock_identity_)) {
        return {WriteStatus::LOCK_LOST,
                base_name(lock_path_) +
                    ", which keeps a second copy of the program out of this folder, was removed "
                    "or replaced meanwhile"};
    }
    const std::string& path = found.path;
    const std::string& target = found.target;
    const struct stat& old = found.st;
    const FileIdentity identity = identity_of(old);

    std::string temp;
    int error = faults.create_error;
    FileDescriptor fd;
    if (error != 0) {
        temp = temp_candidate(target, temp_serial_++);
    } else {
        fd = create_temp(target, temp_serial_, temp, error);
    }
    if (!fd) {
        // A classroom folder may let us write the file but not create files
        // beside it.
        if (folder_refuses_copies(error)) return no_room_for_copy(path, error);
        return failure(temp, error);
    }
    const auto discard = [&](int err) {
        fd.reset();
        ::unlink(temp.c_str());
        return failure(temp, err);
    };
    if (!write_fully(fd.get(), bytes.data(), bytes.size(), 0, error)) return discard(error);
    if (faults.keep_group_fails || !keep_owner_and_group(fd.get(), old)) {
        // A copy in another group would lock the class out.
        fd.reset();
        ::unlink(temp.c_str());
        return no_safe_copy(path, "a new copy of it cannot be given the file's group");
    }
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return discard(errno);
    if ((error = flush(fd.get())) != 0) return discard(error);
    if ((error = fd.close()) != 0) return discard(error);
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
    SaveTarget found;
    if (WriteResult checked = check_save_target(directory_, path_of(name), std::nullopt, found);
        !checked.ok())
        return checked;
    int error = faults.create_error;
    if (error == 0 && ::faccessat(AT_FDCWD, dir_name(found.target).c_str(), W_OK | X_OK,
                                  ACCESS_AS_EFFECTIVE_USER) != 0)
        error = errno;
    if (folder_refuses_copies(error)) return no_room_for_copy(found.path, error);
    return {};
}

WriteResult Files::create_new(const std::string& name, std::span<const std::uint8_t> bytes,
                              bool owner_only) {
    written_bytes_ = 0;
    std::string path = directory_;
    path.append("/").append(name);
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             owner_only ? 0600 : 0666));
    if (!fd) return failure(path, errno);
    int error = 0;
    bool ok = write_fully(fd.get(), bytes.data(), bytes.size(), 0, error);
    if (ok && (error = flush(fd.get())) != 0) ok = false;
    if (const int closed = fd.close(); closed != 0 && ok) {
        ok = false;
        error = closed;
    }
    if (!ok) {
        ::unlink(path.c_str());
        return failure(path, error);
    }
    return changed(path);
}

WriteResult Files::append(const std::string& name, std::span<const std::uint8_t> bytes,
                          const std::string& like_name) {
    const std::string path = exists(name) ? path_of(name) : directory_ + "/" + name;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) return failure(path, NOT_REGULAR);
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd && errno == ENOENT) {
        fd = FileDescriptor(
            ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        struct stat like {};
        if (fd && ::stat(path_of(like_name).c_str(), &like) == 0) {
            keep_owner_and_group(fd.get(), like);
            ::fchmod(fd.get(), like.st_mode & 0666);
        }
    }
    if (!fd) return failure(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return failure(path, NOT_REGULAR);
    int error = faults.append_error;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    // One write takes it all on a regular file; another follows only when
    // a signal cut the first one short.
    while (error == 0 && left > 0) {
        const ssize_t n = ::write(fd.get(), data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (error == 0) error = flush(fd.get());
    if (const int closed = fd.close(); error == 0) error = closed;
    if (error != 0) return failure(path, error);
    return changed(path);
}

WriteResult Files::rename_file(const std::string& from_name, const std::string& to_name) {
    const std::string from = path_of(from_name);
    const std::string to = exists(to_name) ? path_of(to_name) : directory_ + "/" + to_name;
    struct stat link {};
    if (::lstat(from.c_str(), &link) != 0) return failure(from, errno);
    if (!S_ISREG(link.st_mode)) return failure(from, NOT_REGULAR);
    if (::rename(from.c_str(), to.c_str()) != 0) return failure(to, errno);
    flush_directory(dir_name(to));
    return changed(to);
}

namespace {

// The lock file, opened for writing where this user may, else for reading,
// which is enough for flock; made when missing. Never a link or anything
// but a regular file, so that a name planted in the folder cannot lead the
// lock elsewhere or hold the program in its open call.
// error is ENOENT when the name is free and the file could not be made
// there, NOT_REGULAR when something else stands under it.
FileDescriptor open_lock_file(const std::string& path, const std::string& guarded_path,
                              int& error) {
    struct stat st {};
    error = 0;
    for (const int flags : {O_RDWR, O_RDONLY}) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) {
            error = NOT_REGULAR;
            return {};
        }
        FileDescriptor fd = open_regular(path, flags | O_NOFOLLOW, st, error);
        if (fd) return fd;
        if (error != EACCES) break;
    }
    if (error != ENOENT) return {};
    struct stat guarded {};
    if (::stat(guarded_path.c_str(), &guarded) != 0) return {};
    FileDescriptor fd(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        error = folder_refuses_copies(errno) ? ENOENT : errno;
        return {};
    }
    keep_owner_and_group(fd.get(), guarded);
    ::fchmod(fd.get(), guarded.st_mode & 0666);
    return fd;
}

}  // namespace

LockStatus Files::lock_installation(const std::string& lock_name, const std::string& guarded_name) {
    if (lock_) return LockStatus::LOCKED;
    if (hooks.held_elsewhere && hooks.held_elsewhere()) return LockStatus::HELD_ELSEWHERE;
    const std::string guarded_path = path_of(guarded_name);
    std::string lock_path = path_of(lock_name);
    int error = 0;
    FileDescriptor fd = open_lock_file(lock_path, guarded_path, error);
    if (!fd) {
        // Falling back to the guarded file here would let a copy that finds
        // the lock file another way run beside this one.
        if (error != ENOENT) return LockStatus::UNSAFE;
        // A folder in which this user may make nothing: the guarded file
        // cannot be replaced by this user there either, so its own inode
        // can carry the lock.
        struct stat st {};
        fd = open_regular(guarded_path, O_RDONLY, st, error);
        if (!fd) return LockStatus::UNAVAILABLE;
        lock_path.clear();
    }
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? LockStatus::HELD_ELSEWHERE : LockStatus::UNAVAILABLE;
    }
    struct stat held {};
    ::fstat(fd.get(), &held);
    lock_identity_ = identity_of(held);
    lock_path_ = std::move(lock_path);
    lock_ = std::move(fd);
    return LockStatus::LOCKED;
}

namespace {

// Removes the copies whose names are a stem that keep_stem accepts, the
// copy mark and the copy's suffix; only regular files of this user.
int remove_copies(const std::string& directory,
                  const std::function<bool(std::string_view)>& keep_stem) {
    const auto is_copy_name = [&](std::string_view entry) {
        if (entry.size() <= COPY_MARK.size() + COPY_SUFFIX_CHARS) return false;
        const std::string_view suffix = entry.substr(entry.size() - COPY_SUFFIX_CHARS);
        const std::string_view mark =
            entry.substr(entry.size() - COPY_SUFFIX_CHARS - COPY_MARK.size(), COPY_MARK.size());
        const std::string_view stem =
            entry.substr(0, entry.size() - COPY_SUFFIX_CHARS - COPY_MARK.size());
        return mark == COPY_MARK && keep_stem(stem) &&
               std::all_of(suffix.begin(), suffix.end(), [](char c) {
                   return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z');
               });
    };
    std::vector<std::string> stale;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (is_copy_name(entry->d_name)) stale.push_back(directory + "/" + entry->d_name);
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

}  // namespace

int Files::remove_stale_copies(const std::string& name) {
    const std::string stem = base_name(path_of(name));
    return remove_copies(directory_, [&](std::string_view s) { return s == stem; });
}

int Files::remove_stale_copies_with_suffix(const std::string& suffix) {
    return remove_copies(directory_, [&](std::string_view stem) {
        return stem.size() > suffix.size() && ends_with_ci(std::string(stem), suffix);
    });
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
