#include "core/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace hall {

bool folder_lock::take(const std::string& path) {
    if (m_file >= 0) return true;
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return true;
    int result;
    while ((result = flock(file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        m_file = file;
        return true;
    }
    const bool taken = errno == EWOULDBLOCK;
    close(file);
    return !taken;
}

void folder_lock::release() {
    if (m_file < 0) return;
    close(m_file);
    m_file = -1;
}

}  // namespace hall
