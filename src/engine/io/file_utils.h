// Finds resources through the search paths, and reads and writes whole files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Any thread; these take real paths.
std::optional<std::string> read_whole_file(const std::string& path);
// Creates the folders above `path`, writes beside it and renames: on failure the old file stays.
bool write_whole_file(const std::string& path, std::string_view bytes);
namespace unzip_limit {
// No file of a package comes near this; an archive entry that claims more is an attack on memory or the disk.
inline constexpr std::uint64_t largest_unpacked_file = 256 << 20;
}  // namespace unzip_limit

// What the entry claims to unpack to; nothing when the archive or the entry is bad.
std::optional<std::uint64_t> zip_entry_size(const std::string& archive_path, const std::string& entry);
// Nothing when the archive, the entry or its checksum is bad, or when it claims more than `largest` bytes.
std::optional<std::string> read_zip_entry(const std::string& archive_path, const std::string& entry,
                                          std::uint64_t largest = unzip_limit::largest_unpacked_file);

// Why FileUtils::unCompressZip failed. The negative errors are minizip's own.
namespace unzip_error {
inline constexpr int null_path = 10000, empty_path = 10001, bad_archive = 10002, cannot_create = 10003;
inline constexpr int cannot_read = 10004, cannot_write = 10005, refused = 10006, too_large = 10007;
}  // namespace unzip_error

// Main thread.
class FileUtils {
public:
    static FileUtils& instance();

    // Both end in "/". The resource root is always the first search path.
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return m_resource_root; }
    void setWritablePath(const std::string& folder);  // creates it
    const std::string& getWritablePath() const { return m_writable_path; }

    // A relative folder counts from the resource root.
    void addSearchPath(const std::string& folder);
    void removeSearchPath(const std::string& folder);
    const std::vector<std::string>& getSearchPaths() const { return m_search_paths; }

    // An absolute name as it is; a relative one in the first search path that has it, else unchanged.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::optional<std::string> read(const std::string& name) const;

    // Unpacks the archive's first entry into the file `target_path`, whose folder must exist. On failure the old file
    // stays, and the reason is logged. An entry that claims more than largest_unpacked_file is refused before anything
    // is written. `accept`, when given, sees the path of the unpacked file before it takes the old one's place;
    // `observe` sees each block of it as it is written, so that a digest needs no second reading.
    static bool unCompressZip(const char* zip_path, const char* target_path, int& error,
                              const std::function<bool(const std::string&)>& accept = {},
                              const std::function<void(std::string_view)>& observe = {});

private:
    std::string absoluteFolder(const std::string& folder) const;

    std::string m_resource_root, m_writable_path;
    std::vector<std::string> m_search_paths;
};

}  // namespace engine
