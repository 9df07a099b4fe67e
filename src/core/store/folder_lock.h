// An advisory lock on a file, held while this object lives: a second hall on the same data folder finds it taken.
#pragma once

#include <string>

#include "core/hall.h"

namespace hall {

class folder_lock {
public:
    folder_lock() = default;
    ~folder_lock() { release(); }
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

    // False when another process, or another lock of this one, holds it. A file that cannot be made locks nothing.
    bool take(const std::string& path);
    void release();

private:
    int m_file = -1;
};

}  // namespace hall
