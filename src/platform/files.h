// The program's files in its working directory. Fixed names are matched
// without regard to case, so files copied from an old disk in capitals are
// found. Saving replaces a file through a complete copy beside it, so that an
// interrupted save leaves the old file or the new one, never a mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kw {

enum class WriteStatus { OK, FAILED };

struct WriteResult {
    WriteStatus status = WriteStatus::OK;
    std::string message;  // for the user when status is FAILED
    bool ok() const { return status == WriteStatus::OK; }
};

// Faults a test can ask for, to show that a failed save is never reported
// as saved and never damages the file.
struct FileFaults {
    bool fail_temp_write = false;  // the copy beside the file cannot be written
    // The copy is written and flushed, and then the program stops before
    // renaming it: the copy stays behind as a crash or power cut leaves it.
    bool fail_rename = false;
    bool fail_in_place = false;    // a write into the file itself fails
};

class Files {
public:
    explicit Files(std::string directory);

    const std::string& directory() const { return directory_; }
    // The full path of a file, its name matched without regard to case; the
    // name as given when no file matches.
    std::string path_of(const std::string& name) const;
    bool exists(const std::string& name) const;
    bool can_read(const std::string& name) const;
    std::optional<std::uint64_t> size_of(const std::string& name) const;

    std::optional<std::vector<std::uint8_t>> read_all(const std::string& name) const;
    // Up to size bytes from offset; fewer when the file is shorter.
    std::optional<std::vector<std::uint8_t>> read_at(const std::string& name, std::uint64_t offset,
                                                     std::size_t size) const;

    // Writes the whole file anew through a copy beside it and a rename; the
    // file gets owner-only permissions when owner_only is set. Where the
    // directory cannot take the copy but the file can be written, the bytes
    // that differ are written in place and flushed instead.
    // A copy left behind by an earlier, interrupted save is overwritten.
    WriteResult replace(const std::string& name, std::span<const std::uint8_t> bytes, bool owner_only);
    // Creates a file that must not exist yet.
    WriteResult create_new(const std::string& name, std::span<const std::uint8_t> bytes, bool owner_only);
    WriteResult remove(const std::string& name);
    // Gives an existing file new content through a new file of a unique name
    // beside it, flushed and renamed over the old one only when complete; the
    // file keeps its permissions. On any failure the old file is left as it
    // was and the new one removed. fail_temp_write stands for a directory
    // that takes no new file.
    WriteResult rewrite(const std::string& name, std::span<const std::uint8_t> bytes);
    // Names of the files whose names end with the suffix (any case), sorted
    // without regard to case, so that the order does not depend on the
    // directory's.
    std::vector<std::string> list_with_suffix(const std::string& suffix) const;

    FileFaults faults;

private:
    WriteResult write_in_place(const std::string& path, std::span<const std::uint8_t> bytes);
    std::string directory_;
};

}  // namespace kw
