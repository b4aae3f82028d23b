// The program's files in its working directory. Fixed names are matched
// without regard to case, so files copied from an old disk in capitals are
// found. Only regular files are read, never more than the caller asks for.
// Saving replaces a file through a complete copy beside it, so that an
// interrupted save leaves the old file or the new one, never a mix; where
// no such copy can be made, nothing is saved. An advisory lock lets one
// program at a time change a folder's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kw {

// Owns one open descriptor of the system and closes it when it goes, so
// that no return path of the file layer can leave one open.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; the error number of a failed close (a write that the
    // close reports), or 0.
    int close();
    void reset();

private:
    int fd_ = -1;
};

enum class WriteStatus {
    OK,
    FAILED,
    READ_ONLY,  // the file may not be written by this user; nothing was tried
    REPLACED,   // the file was removed or replaced by another one meanwhile
    NO_SAFE_COPY,  // the folder cannot take a copy that would keep the file's group; nothing was tried
    LOCK_LOST,     // the lock file held was removed or replaced meanwhile; nothing was tried
};

// How taking the lock of lock_installation went.
enum class LockStatus {
    LOCKED,
    HELD_ELSEWHERE,  // another program holds it
    UNAVAILABLE,     // the file system has no locks; nothing is held
    UNSAFE,          // something other than a regular file stands under the lock's name
};

// Whether a file can be opened for reading, and when it is there but
// cannot, the system's reason.
enum class ReadStatus {
    READABLE,
    MISSING,  // no file of that name
    REFUSED,  // there, but not a regular file or not readable by this user
};

struct ReadCheck {
    ReadStatus status = ReadStatus::READABLE;
    std::string reason;  // when REFUSED: "Permission denied", "not a regular file"
};

struct WriteResult {
    WriteStatus status = WriteStatus::OK;
    std::string message;  // for the user when the save failed
    bool ok() const { return status == WriteStatus::OK; }
};

// Which file a name led to when it was read: a save checks that it still
// replaces the same one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileContents {
    std::vector<std::uint8_t> bytes;  // at most the caller's maximum
    std::uint64_t size_bytes = 0;     // the whole file's size
    FileIdentity identity;
};

// Faults a test can ask for, to show that a failed save is never reported
// as saved and never damages the file. An error number of 0 is no fault.
struct FileFaults {
    // Creating the copy beside the file fails with this error; EACCES is how
    // a folder answers in which only the file itself may be written.
    int create_error = 0;
    // The copy cannot be given the file's group, as for a user who may write
    // a shared file without belonging to its group.
    bool keep_group_fails = false;
    // Every write call takes at most this many bytes (0: no limit), as a
    // write interrupted by a signal does.
    std::size_t write_chunk_bytes = 0;
    // Writes fail with write_error once this many bytes went down; ENOSPC
    // is a full disk, 0 a write that takes nothing and reports nothing.
    std::optional<std::size_t> write_fails_after_bytes;
    int write_error = 0;
    int flush_error = 0;         // flushing the new content to the disk
    int rename_error = 0;        // putting the copy in the file's place
    int append_error = 0;        // adding to the end of a file, as on a full disk
    // Run just before the new content is put in place, so that a test can
    // remove or replace the file meanwhile.
    std::function<void()> before_commit;
};

// What a machine whose folder is only a copy of slower storage (the
// browser's) adds to the file layer; unset on the terminal.
struct StorageHooks {
    // Called once a change (a replacement or a new file) is in the
    // folder, and returns when the storage has it: an error number when it
    // could not take it, 0 when it did. A change is reported as done only
    // after this.
    std::function<int()> after_change;
    // Whether another program holds the installation by a lock kept outside
    // the folder, which lock_installation then reports.
    std::function<bool()> held_elsewhere;
};

// Whether two names are the same file's name as Files matches them:
// without regard to case.
bool same_file_name(const std::string& a, const std::string& b);

class Files {
public:
    // Ignores SIGXFSZ for the whole process: past a file-size limit a
    // write then fails with EFBIG and the save is refused like any other
    // failed save, instead of ending the program with the screen left raw.
    explicit Files(std::string directory);
    // The lock is held by this object alone.
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const std::string& directory() const { return directory_; }
    // The full path of a file, its name matched without regard to case; the
    // name as given when no file matches.
    std::string path_of(const std::string& name) const;
    // A regular file (not a directory, pipe or device) of that name.
    bool exists(const std::string& name) const;
    // A regular file that this user can open for reading; never waits for
    // a writer, as opening a named pipe would.
    bool can_read(const std::string& name) const;
    ReadCheck check_readable(const std::string& name) const;
    std::optional<std::uint64_t> size_of(const std::string& name) const;

    // Up to max_bytes from the start of a regular file; nothing when the
    // file cannot be opened or is not a regular file.
    std::optional<FileContents> read_file(const std::string& name, std::size_t max_bytes) const;
    // Up to size bytes from offset; fewer when the file is shorter.
    std::optional<std::vector<std::uint8_t>> read_at(const std::string& name, std::uint64_t offset,
                                                     std::size_t size) const;

    // Writes an existing file anew through a copy beside it and a rename.
    // A symbolic link is followed when its target lies inside the folder:
    // the target is replaced and the link stays; a name whose file lies
    // outside the folder is refused, so that a planted link cannot have
    // the program write over a file elsewhere. While the lock is held, a
    // save is refused as LOCK_LOST once the lock file is no longer the one
    // taken: another copy could have started meanwhile. The new file keeps the old one's mode, group and (where the
    // system lets this user) owner. A file this user may not write is
    // refused as read-only. With expected set, a file that is no longer the
    // one read is refused as replaced. Where the directory cannot take the
    // copy, or the copy cannot be given the file's group, the save is
    // refused as NO_SAFE_COPY: writing the file in place instead could be
    // cut short between two blocks by a kill or a crash and leave a record
    // half old and half new. Files left behind by other programs or
    // interrupted saves are never touched: the copy always gets a name of
    // its own.
    WriteResult replace(const std::string& name, std::span<const std::uint8_t> bytes,
                        const std::optional<FileIdentity>& expected = std::nullopt);
    // Whether replace could save name now, as far as permissions tell: OK,
    // READ_ONLY or NO_SAFE_COPY with the reason (a folder that takes no
    // copy, a sticky folder where the file is another user's, a group this
    // user may not give the copy); FAILED when it cannot be looked at or
    // lies outside the folder. Nothing is written.
    WriteResult can_replace(const std::string& name) const;
    // Creates a file that must not exist yet: owner-only, or with the mode
    // the umask allows (0666 less the umask's bits).
    WriteResult create_new(const std::string& name, std::span<const std::uint8_t> bytes,
                           bool owner_only);
    // Adds bytes to the end of a regular file with one write and flushes
    // them to the disk, so that a crash can leave at most the end of what
    // was added missing. A missing file is made first, with like_name's
    // mode and group, so that whoever may use that file may add to this
    // one. A link is refused, like anything but a regular file.
    WriteResult append(const std::string& name, std::span<const std::uint8_t> bytes,
                       const std::string& like_name);
    // Gives a regular file another name in the folder, in place of any
    // file that had that name.
    WriteResult rename_file(const std::string& from_name, const std::string& to_name);
    // Names of the regular files whose names end with the suffix (any
    // case), sorted without regard to case, so that the order does not
    // depend on the directory's.
    std::vector<std::string> list_with_suffix(const std::string& suffix) const;

    // An advisory lock on lock_name beside guarded_name, held until this
    // object goes or the process ends, however it ends: the kernel lets go
    // of it for a program that was killed. The lock file is made when
    // missing, with guarded_name's mode and group so that every user who
    // may use the guarded file may take the lock. A name that leads to
    // anything but a regular file (a folder, a link, a pipe) is UNSAFE:
    // the lock could not keep out a copy that found it otherwise. Where the
    // folder lets this user make no file, the lock is taken on guarded_name
    // itself: such a user cannot replace it there either. Only programs
    // that change the guarded file take the lock; readers need not.
    LockStatus lock_installation(const std::string& lock_name, const std::string& guarded_name);
    // Removes the copies of name that saves cut short by a crash or a kill
    // left beside it; only for the holder of the lock, when no save of
    // another program can be under way. Only regular files of this user
    // that bear a copy's name are removed; the number removed.
    int remove_stale_copies(const std::string& name);
    // The same for the copies of every file whose name ends with suffix
    // (any case).
    int remove_stale_copies_with_suffix(const std::string& suffix);

    FileFaults faults;
    StorageHooks hooks;

private:
    // The storage hook's answer for a change made at path.
    WriteResult changed(const std::string& path) const;
    // write(2) through the injectable faults; -1 with errno set on failure.
    long write_some(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset);
    bool write_fully(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                     int& error);
    int flush(int fd);

    std::string directory_;
    std::uint64_t written_bytes_ = 0;  // by this save, for write_fails_after_bytes
    unsigned temp_serial_ = 0;
    // The lock file's path and identity while the lock is held on it, for
    // the check at each save; empty when it is held on the guarded file.
    std::string lock_path_;
    FileIdentity lock_identity_;
    FileDescriptor lock_;
};

}  // namespace kw
