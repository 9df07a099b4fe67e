#include "desktop/secret_file.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"

namespace desktop {
namespace {

// mkstemp gives mode 0600 from the first moment.
bool write_private_file(const std::string& path, const std::string& bytes) {
    std::string draft = path + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0) return false;
    const bool written = write(file, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(file) == 0;
    close(file);
    if (written && std::rename(draft.c_str(), path.c_str()) == 0) return true;
    std::remove(draft.c_str());
    return false;
}

}  // namespace

std::string keep_random_bytes(const std::string& path, std::size_t size) {
    const auto kept = engine::read_whole_file(path);
    if (kept && kept->size() == size) return *kept;

    // A file that cannot be read just now may still hold the only copy of a key.
    const bool replaceable = kept || access(path.c_str(), F_OK) != 0;
    std::string bytes(size, '\0');
    if (replaceable && getentropy(bytes.data(), size) == 0 && write_private_file(path, bytes)) return bytes;
    engine::log_error("cannot read or create %s", path.c_str());
    return {};
}

}  // namespace desktop
