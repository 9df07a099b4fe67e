/*
 * Resolves resource names through an ordered list of folders, and reads, writes and unpacks whole
 * files. Writing and unpacking share PendingFile: bytes go to a temporary file beside the target,
 * and only a commit renames it over the target, so an early return leaves the old file alone.
 * Unpacking opens the first entry, checks its claimed size, copies it with a running count, lets
 * the caller judge the result, then commits. The search list lives in FileUtils, and
 * setResourceRoot replaces it, so the root must be set before other folders are added.
 */
#include "engine/io/file_utils.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/shared.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using unzip_limit::largest_unpacked_file;

// stat follows links, so a link to a regular file counts, while a folder or a device does not.
bool is_file(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string as_folder(std::string path) {
    if (!path.ends_with('/')) path += '/';
    return path;
}

// A file written beside its target. It vanishes unless it is committed.
class PendingFile {
public:
    // mkostemp overwrites the X's in m_path with the name it picked. The name shares the target's
    // folder, which keeps the later rename within one file system.
    explicit PendingFile(const std::string& target)
        : m_target(target),
          m_path(target + ".XXXXXX"),
          m_file(mkostemp(m_path.data(), O_CLOEXEC)),
          m_exists(m_file >= 0) {}

    // After a commit neither test holds. After a failed one the descriptor is already given up,
    // and only the temporary file is left to delete.
    ~PendingFile() {
        if (m_file >= 0) close(m_file);
        if (m_exists) unlink(m_path.c_str());
    }

    explicit operator bool() const { return m_exists; }
    const std::string& path() const { return m_path; }

    bool append(std::string_view bytes) {
        // write may take fewer bytes than it was given, so the rest goes round again; an
        // interrupted call is simply repeated.
        while (!bytes.empty()) {
            const auto written = write(m_file, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(written);
        }
        return true;
    }

    // Closing comes first because it can still report a write error. m_file becomes -1 even when
    // close fails, so the destructor does not close the descriptor twice.
    bool commit() {
        if (close(std::exchange(m_file, -1)) != 0 || std::rename(m_path.c_str(), m_target.c_str()) != 0) return false;
        m_exists = false;
        return true;
    }

private:
    // The order matters: members are initialised as declared, and m_file is made from m_path,
    // m_exists from m_file.
    std::string m_target, m_path;
    int m_file;
    bool m_exists;
};

using Archive = std::unique_ptr<void, int (*)(unzFile)>;

// What the open entry says it unpacks to; nothing when it cannot be read.
std::optional<std::uint64_t> claimed_size(unzFile archive) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    return info.uncompressed_size;
}

// Copies the open entry and closes it, which checks its checksum. Answers 0 or an unzip_error. minizip stops at the
// size that the entry claims, and the bytes are counted as well, so no more than that reaches the disk.
int copy_entry(unzFile archive, std::uint64_t size, PendingFile& target, const char* target_path,
               const std::function<void(std::string_view)>& observe) {
    char block[16384];
    int count;
    std::uint64_t copied = 0;
    while ((count = unzReadCurrentFile(archive, block, sizeof block)) > 0) {
        // Counted before writing, so a block that passes the claimed size is dropped, and the
        // mismatch then ends in cannot_read.
        copied += count;
        if (copied > size) break;
        const std::string_view bytes(block, static_cast<std::size_t>(count));
        if (!target.append(bytes)) {
            log_info("file compress can not write file(%s): %s", target_path, std::strerror(errno));
            return unzip_error::cannot_write;
        }
        if (observe) observe(bytes);
    }
    // minizip skips the checksum of an entry that ends early.
    const bool whole = count == 0 && copied == size && unzeof(archive) == 1;
    // The close stands first in the test so that it runs even for an incomplete copy; a wrong
    // checksum shows in its result.
    if (unzCloseCurrentFile(archive) == UNZ_OK && whole) return 0;
    log_info("file compress can not read curr file(%s)", target_path);
    return unzip_error::cannot_read;
}

int unpack_first_entry(const char* zip_path, const char* target_path,
                       const std::function<bool(const std::string&)>& accept,
                       const std::function<void(std::string_view)>& observe) {
    if (!zip_path || !target_path) {
        log_info("file compress filename is null(1)");
        return unzip_error::null_path;
    }
    if (!*zip_path || !*target_path) {
        log_info("file compress filename is null(2)");
        return unzip_error::empty_path;
    }
    // unique_ptr does not call unzClose on a null archive. The archive outlives `target`, which is
    // declared later.
    const Archive archive(unzOpen64(zip_path), unzClose);
    if (!archive) {
        log_info("file compress can not open file(%s)", zip_path);
        return unzip_error::bad_archive;
    }
    // Opening an archive leaves its first entry selected, so nothing needs to be located. This is
    // where minizip's own codes reach the caller.
    if (const int code = unzOpenCurrentFile(archive.get()); code != UNZ_OK) {
        log_info("file compress can not open curr file(%d)", code);
        return code;
    }
    const auto size = claimed_size(archive.get());
    if (!size || *size > largest_unpacked_file) {
        log_info("file compress refused curr file(%s): more than %llu bytes", target_path,
                 static_cast<unsigned long long>(largest_unpacked_file));
        return unzip_error::too_large;
    }
    PendingFile target(target_path);
    if (!target) {
        log_info("file compress can not create file(%s)", target_path);
        return unzip_error::cannot_create;
    }
    // PendingFile writes without a buffer, so when this gives 0 the file holds all its bytes for
    // `accept` to read, though its descriptor is still open.
    if (const int error = copy_entry(archive.get(), *size, target, target_path, observe)) return error;
    // The caller knows why it refuses a file, and logs it.
    if (accept && !accept(target.path())) return unzip_error::refused;
    if (target.commit()) return 0;
    log_info("file compress can not write file(%s): %s", target_path, std::strerror(errno));
    return unzip_error::cannot_write;
}

}  // namespace

// An empty file gives an empty string, not nothing. The check comes first because fopen can open a
// folder for reading.
std::optional<std::string> read_whole_file(const std::string& path) {
    if (!is_file(path)) return {};
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) return {};
    std::string bytes;
    char block[16384];
    while (const auto count = std::fread(block, 1, sizeof block, file.get())) bytes.append(block, count);
    // fread returns 0 both at the end and on an error; without this test a partial read would pass
    // for the whole file.
    if (std::ferror(file.get())) return {};
    return bytes;
}

bool write_whole_file(const std::string& path, std::string_view bytes) {
    std::error_code ignored;
    // A failure here needs no report of its own: without the folder, the temporary file cannot be
    // created and the function returns false.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    PendingFile file(path);
    return file && file.append(bytes) && file.commit();
}

std::optional<std::uint64_t> zip_entry_size(const std::string& archive_path, const std::string& entry) {
    const Archive archive(unzOpen64(archive_path.c_str()), unzClose);
    if (!archive || unzLocateFile(archive.get(), entry.c_str(), 1) != UNZ_OK) return {};
    return claimed_size(archive.get());
}

std::optional<std::string> read_zip_entry(const std::string& archive_path, const std::string& entry,
                                          std::uint64_t largest) {
    const Archive archive(unzOpen64(archive_path.c_str()), unzClose);
    if (!archive || unzLocateFile(archive.get(), entry.c_str(), 1) != UNZ_OK) return {};
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    // The claim is checked before any byte is unpacked, which bounds the memory used; a claim of
    // exactly `largest` passes.
    if (info.uncompressed_size > largest || unzOpenCurrentFile(archive.get()) != UNZ_OK) return {};
    std::string bytes;
    char block[16384];
    // A negative count, minizip's read error, ends the loop just as the end does. The size
    // comparison below tells a short read from a full one.
    for (int count; (count = unzReadCurrentFile(archive.get(), block, sizeof block)) > 0;) bytes.append(block, count);
    if (unzCloseCurrentFile(archive.get()) != UNZ_OK || bytes.size() != info.uncompressed_size) return {};
    return bytes;
}

FileUtils& FileUtils::instance() { return shared<FileUtils>(); }

void FileUtils::setResourceRoot(const std::string& folder) {
    // A relative folder is taken from the current directory now, so changing that directory later
    // does not move the root.
    m_resource_root = as_folder(fs::absolute(folder));
    m_search_paths = {m_resource_root};
}

void FileUtils::setWritablePath(const std::string& folder) {
    m_writable_path = as_folder(fs::absolute(folder));
    std::error_code ignored;
    fs::create_directories(m_writable_path, ignored);
}

// With the root "/app/res/", "fonts" gives "/app/res/fonts/" and "/data" gives "/data/". Adding
// and removing both use this form, so either spelling of a folder matches.
std::string FileUtils::absoluteFolder(const std::string& folder) const {
    return as_folder(folder.starts_with('/') ? folder : m_resource_root + folder);
}

void FileUtils::addSearchPath(const std::string& folder) { m_search_paths.push_back(absoluteFolder(folder)); }

// Takes out the first match only: a folder added twice stays until it is removed twice. An unknown
// folder changes nothing.
void FileUtils::removeSearchPath(const std::string& folder) {
    const auto found = std::ranges::find(m_search_paths, absoluteFolder(folder));
    if (found != m_search_paths.end()) m_search_paths.erase(found);
}

std::string FileUtils::fullPath(const std::string& name) const {
    if (name.empty() || name.starts_with('/')) return name;
    // List order is priority: a file in an earlier folder hides one of the same name further on.
    for (const auto& folder : m_search_paths) {
        if (is_file(folder + name)) return folder + name;
    }
    return name;
}

bool FileUtils::exists(const std::string& name) const {
    const auto path = fullPath(name);
    // A result still relative was found in no search path; refusing it keeps the current directory
    // from acting as a hidden one.
    return path.starts_with('/') && is_file(path);
}

std::optional<std::string> FileUtils::read(const std::string& name) const {
    const auto path = fullPath(name);
    if (!path.starts_with('/')) return {};
    return read_whole_file(path);
}

bool FileUtils::unCompressZip(const char* zip_path, const char* target_path, int& error,
                              const std::function<bool(const std::string&)>& accept,
                              const std::function<void(std::string_view)>& observe) {
    // `error` is written on success too, as 0, so an old value never survives the call.
    error = unpack_first_entry(zip_path, target_path, accept, observe);
    return error == 0;
}

}  // namespace engine
