// Random bytes that are made once and kept in a file that only the user can read.
#pragma once

#include <string>

namespace desktop {

// Empty when the file can be neither read nor made. A file of another size is damaged, and is replaced.
std::string keep_random_bytes(const std::string& path, std::size_t size);

}  // namespace desktop
