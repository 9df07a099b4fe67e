#include "engine/io/file_utils.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/shared.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// No configuration or picture comes near this; an archive that claims more is an attack on memory.
constexpr std::size_t largest_zip_entry = 256 << 20;

bool is_file(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string as_folder(std::string path) {
    if (!path.ends_with('/')) path += '/';
    return path;
}

bool write_all(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::string& path) {
    if (!is_file(path)) return {};
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) return {};
    std::string bytes;
    char block[16384];
    while (const auto count = std::fread(block, 1, sizeof block, file.get())) bytes.append(block, count);
    if (std::ferror(file.get())) return {};
    return bytes;
}

bool write_whole_file(const std::string& path, std::string_view bytes) {
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::string beside = path + ".XXXXXX";
    const int file = mkostemp(beside.data(), O_CLOEXEC);
    if (file < 0) return false;
    const bool written = write_all(file, bytes);
    if (close(file) == 0 && written && std::rename(beside.c_str(), path.c_str()) == 0) return true;
    unlink(beside.c_str());
    return false;
}

std::optional<std::string> read_zip_entry(const std::string& archive_path, const std::string& entry) {
    const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen64(archive_path.c_str()), unzClose);
    if (!archive || unzLocateFile(archive.get(), entry.c_str(), 1) != UNZ_OK) return {};
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    if (info.uncompressed_size > largest_zip_entry || unzOpenCurrentFile(archive.get()) != UNZ_OK) return {};
    std::string bytes;
    char block[16384];
    for (int count; (count = unzReadCurrentFile(archive.get(), block, sizeof block)) > 0;) bytes.append(block, count);
    if (unzCloseCurrentFile(archive.get()) != UNZ_OK || bytes.size() != info.uncompressed_size) return {};
    return bytes;
}

FileUtils& FileUtils::instance() { return shared<FileUtils>(); }

void FileUtils::setResourceRoot(const std::string& folder) {
    m_resource_root = as_folder(fs::absolute(folder));
    m_search_paths = {m_resource_root};
}

void FileUtils::setWritablePath(const std::string& folder) {
    m_writable_path = as_folder(fs::absolute(folder));
    std::error_code ignored;
    fs::create_directories(m_writable_path, ignored);
}

std::string FileUtils::absoluteFolder(const std::string& folder) const {
    return as_folder(folder.starts_with('/') ? folder : m_resource_root + folder);
}

void FileUtils::addSearchPath(const std::string& folder) { m_search_paths.push_back(absoluteFolder(folder)); }

void FileUtils::removeSearchPath(const std::string& folder) {
    const auto found = std::ranges::find(m_search_paths, absoluteFolder(folder));
    if (found != m_search_paths.end()) m_search_paths.erase(found);
}

std::string FileUtils::fullPath(const std::string& name) const {
    if (name.empty() || name.starts_with('/')) return name;
    for (const auto& folder : m_search_paths) {
        if (is_file(folder + name)) return folder + name;
    }
    return name;
}

bool FileUtils::exists(const std::string& name) const {
    const auto path = fullPath(name);
    return path.starts_with('/') && is_file(path);
}

std::optional<std::string> FileUtils::read(const std::string& name) const {
    const auto path = fullPath(name);
    if (!path.starts_with('/')) return {};
    return read_whole_file(path);
}

}  // namespace engine
