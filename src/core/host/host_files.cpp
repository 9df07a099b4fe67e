/*
 * Deletes files on a host's behalf after checking that they lie below a root folder. remove_named
 * gathers its matches and hands each to remove, so every deletion passes the check in lies_below.
 */
#include "core/host/host_files.h"

#include <filesystem>
#include <vector>

#include "engine/base/log.h"

namespace hall::host_files {
namespace {

namespace fs = std::filesystem;

// The last name may be a link: deleting it removes the link alone, so only the folders above it are resolved.
bool lies_below(const fs::path& root, const fs::path& path) {
    // A path that ends in a slash has an empty last name and is refused.
    const auto name = path.filename();
    if (!path.is_absolute() || name.empty() || name == "." || name == "..") return false;
    std::error_code error;
    // With the root "/data", "/data/a/../../etc/x" has the parent "/etc", which is "../etc" from
    // the root and is refused. A file directly in the root gives "." and passes. A root that
    // cannot be resolved gives an empty path, which is refused as well.
    const auto inside = fs::weakly_canonical(path.parent_path(), error).lexically_relative(fs::canonical(root, error));
    return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

void remove(const std::string& root, const std::string& path) {
    if (!lies_below(root, path)) return engine::log_info("refused to delete outside the data folder: %s", path.c_str());
    std::error_code error;
    // A path that does not exist is not an error here.
    fs::remove_all(path, error);
    if (error) engine::log_info("cannot delete %s: %s", path.c_str(), error.message().c_str());
}

void remove_named(const std::string& root, const std::string& directory, const std::string& name) {
    if (!lies_below(root, fs::path(directory) / name)) return;
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(directory, error), end; entry != end; entry.increment(error)) {
        // Only collected for now, because deleting during the walk could disturb the iterator.
        // Folders of that name are not collected, but the walk still enters them.
        if (entry->path().filename() == name && !entry->is_directory(error)) found.push_back(entry->path());
    }
    for (const auto& path : found) remove(root, path);
}

}  // namespace hall::host_files
