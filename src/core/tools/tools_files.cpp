// class_tools: folders, files and paths.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/tools/safe_path.h"
#include "core/tools/tools.h"
#include "core/tools/xml.h"
#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"

namespace hall {

namespace {

// The writable path ends in "files/"; the cache path is its parent.
constexpr std::size_t writable_folder_length = 6;
constexpr auto manifest_name = "list.xml";

// Walks the manifest depth first; both paths must end in "/". The folder is made before its
// entries, and the first entry that fails ends the walk, with the files copied until then left in
// place.
bool copy_listed(const xml_element& folder, const std::string& from, const std::string& to) {
    return class_tools::create_directory(to) && std::ranges::all_of(folder.children, [&](const xml_element& entry) {
               const auto listed = entry.attribute("name");
               if (entry.name == "dir") {
                   return is_safe_path(listed) && copy_listed(entry, from + listed + "/", to + listed + "/");
               }
               // Elements of other kinds count as done, so they do not stop the copy.
               if (entry.name != "file") return true;
               // The manifest lists archives, while the folder holds their unpacked files:
               // "lobby.lua.zip" stands for "lobby.lua".
               const auto name = class_tools::string_replace_key(listed, ".zip", "");
               // The shortened name needs a check of its own, because taking ".zip" out can spoil
               // a good name: ".zip.zip" becomes empty and ".zip/a" becomes "/a".
               return is_safe_archive_name(listed) && is_safe_path(name) &&
                      class_tools::copy_file(from + name, to + name);
           });
}

}  // namespace

std::string class_tools::get_document_path() { return FileUtils::instance().getWritablePath(); }

std::string class_tools::get_cache_path() {
    const auto path = get_document_path();
    // The min keeps the subtraction from wrapping below zero: a path shorter than the folder name
    // gives an empty text.
    return path.substr(0, path.size() - std::min(path.size(), writable_folder_length));
}

bool class_tools::file_exist(const std::string& path) { return FileUtils::instance().exists(path); }

bool class_tools::create_directory(const std::string& path) {
    const std::filesystem::path folder = with_forward_slashes(path);
    std::error_code ignored;
    // Most folders are there already, and one look costs less than making sure of each parent.
    if (std::filesystem::is_directory(folder, ignored)) return true;
    std::filesystem::create_directories(folder, ignored);
    // Only the final look decides. A folder that another thread made in the meantime is a success,
    // and a plain file of that name is a failure.
    return std::filesystem::is_directory(folder, ignored);
}

bool class_tools::copy_file(const std::string& from, const std::string& to) {
    // The whole file is held in memory between reading and writing.
    const auto bytes = FileUtils::instance().read(with_forward_slashes(from));
    return bytes && write_whole_file(with_forward_slashes(to), *bytes);
}

bool class_tools::move_file(const std::string& from, const std::string& to) {
    const auto source = with_forward_slashes(from), target = with_forward_slashes(to);
    if (std::rename(source.c_str(), target.c_str()) == 0) return true;
    // The target may lie on another file system.
    const auto bytes = read_whole_file(source);
    if (!bytes || !write_whole_file(target, *bytes)) return false;
    // The source goes only after the target is completely written, so a failed copy loses nothing.
    // If the removal itself fails, the move still counts as done.
    std::remove(source.c_str());
    return true;
}

bool class_tools::copy_directory(const std::string& from, const std::string& to) {
    const auto source = without_trailing_slash(from) + "/", target = without_trailing_slash(to) + "/";
    const auto manifest = read_xml_file(source + manifest_name);
    // The order matters: as the manifest comes last, a copy that broke off never puts the new list
    // beside incomplete files. A manifest without entries is refused before anything is written.
    return manifest && !manifest->children.empty() && copy_listed(*manifest, source, target) &&
           copy_file(source + manifest_name, target + manifest_name);
}

std::string class_tools::with_forward_slashes(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::string class_tools::without_trailing_slash(std::string path) {
    path = with_forward_slashes(std::move(path));
    // Only one slash goes, so "a/b//" becomes "a/b/", and "/" becomes empty.
    if (path.ends_with('/')) path.pop_back();
    return path;
}

std::string class_tools::get_file_name(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    // A path without any slash gives an empty text, not the path itself; so does one that ends in
    // a slash.
    return slash == path.npos ? std::string() : path.substr(slash + 1);
}

std::string class_tools::get_file_directory(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    // The slash itself is left out: "a\b\c.png" gives "a/b", and "/c.png" an empty text.
    return slash == path.npos ? std::string() : with_forward_slashes(path.substr(0, slash));
}

std::string class_tools::get_file_extension(const std::string& path) {
    const auto dot = path.rfind('.');
    // The dot belongs to the answer, and only the last one counts: "a.tar.gz" gives ".gz".
    return dot == path.npos ? std::string() : path.substr(dot);
}

std::string class_tools::get_random_zipname(int kind) {
    return format("Vexlorin_%c_%d.zip", kind != 0 ? 'C' : 'G', random_below(RAND_MAX));
}

}  // namespace hall
